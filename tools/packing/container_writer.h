#pragma once

#include <string>
#include <vector>

namespace packing {

struct ContainerFile
{
    std::string name;
    std::string bytes;
};

// The container that ap::PackedFile reads, with the files in the given order. Throws std::length_error for a
// name or a total that the format cannot hold.
std::string PackContainer(const std::vector<ContainerFile>& files);

} // namespace packing
