#pragma once

#include "ap/db/file_io.h"
#include "ap/easy2/check_factory.h"
#include "ap/html/checker_context.h"
#include "ap/logo/logo_finder.h"

#include <string_view>

namespace fuzz {

// The file through which the engine reads a container.
std::shared_ptr<ap::FileIO> OpenContainer(std::string_view container);

// The starter database, as the checkers and as their parts. Its settings are in force.
struct StarterDatabase
{
    std::shared_ptr<const ap::easy2::CheckFactoryI> factory;
    ap::CheckerContext web;
    ap::CheckerContext mail;
    ap::LogoFinder logoFinder;
};

const StarterDatabase& Starter();

} // namespace fuzz
