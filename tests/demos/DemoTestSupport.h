#pragma once
// The database the demonstration programs' tests open: a small "country"
// table (with a NULL, non-ASCII text and a population of exactly 10000000), a
// second table, and an SQLite internal table that no program may offer.
#include <string>

namespace tabulon::test {

// Writes the database into Dir and gives its path.
std::string DemoDatabase(const std::string& Dir);

}  // namespace tabulon::test
