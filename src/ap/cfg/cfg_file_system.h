#pragma once

#include "ap/cfg/settings.h"
#include "ap/db/file_system.h"

namespace ap {

// The database files, together with the values of their "cfg.txt".
class CfgFileSystemI : public FileSystemI
{
public:
    // These know every key of the file, also those that name no setting. They throw ap::Error for a key that
    // is absent or has a value of the other type.
    virtual double getDouble(const std::string& name) const = 0;
    virtual std::string getString(const std::string& name) const = 0;

    // What the file asks for. It is not in force until somebody publishes it.
    virtual const Settings& settings() const = 0;
};

// A setting whose value is a string throws boost::bad_get.
std::shared_ptr<CfgFileSystemI> createCfgFileSystem(std::shared_ptr<FileSystemI> files);

} // namespace ap
