/*
 * The constructor reads the records as text into a map ordered by key.
 */
#include "ap/db/sums_db.h"

#include "ap/db/database_stream.h"
#include "ap/error.h"

namespace ap {

SumsDB::SumsDB(std::shared_ptr<ReadableFileI> file)
{
    if (!file)
        throw Error("SumsDB: nulled readable interface");
    auto stream = OpenDatabaseStream(std::move(file));
    if (!stream)
        throw Error("SumsDB: Failed to open db file");

    std::int32_t key = 0;
    Sums sums = {};
    // A text that ends in "7 1 2 3" stores nothing for that 7, as the fourth sum is missing.
    while (stream >> key >> sums[0] >> sums[1] >> sums[2] >> sums[3])
        m_records[key] = sums;
}

} // namespace ap
