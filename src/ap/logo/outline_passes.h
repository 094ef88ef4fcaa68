#pragma once

#include "ap/logo/outline.h"

// The steps that turn a traced outline into a short polygon. Each leaves alone an outline too short for it.
namespace logo {

// After Douglas and Peucker: removes the points closer than `tolerance` to a chord. The ends and the point
// farthest from the line through them always stay.
//
// The number of distances to measure can be quadratic in the points, so each is taken from `budget`. When
// that runs out, the result is false and the outline is unchanged.
bool RemovePointsNearChords(types::Points& points, float tolerance, std::uint64_t& budget);

// Closes the outline, and lets it start and end at a point far from the image's origin.
void RotateToFarPoint(types::Points& points);

// Where a few short segments join two long ones, replaces them by the corner in which those two meet.
void RebuildCorners(types::Points& points);

// After Visvalingam and Whyatt: removes the points that span a triangle smaller than `minArea` with their
// neighbours, the smallest first.
void RemoveSmallTriangles(types::Points& points, float minArea);

} // namespace logo
