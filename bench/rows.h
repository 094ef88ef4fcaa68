#pragma once

#include "bench/corpus.h"
#include "bench/table.h"

// Each prepares the input of its benchmarks and adds their rows to the table.
namespace bench {

// Throughput: against the peer, on many threads, and for a huge page.
void AddPageRows(Table& table, const Corpus& corpus);
// What the size of the database costs.
void AddDatabaseRows(Table& table, const Corpus& corpus);
// What a small page's or mail's session costs in itself, alone and on many threads.
void AddSmallSessionRows(Table& table);
// Sessions of the other kinds.
void AddSessionRows(Table& table);

} // namespace bench
