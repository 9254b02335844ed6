#pragma once
#include <ostream>

/// Lets GoogleTest print a table row by its `name` instead of as raw bytes. Place it right
/// after the row's type, in the same namespace.
#define VELMORA_ROW_PRINTS_ITS_NAME(Row)                                                                     \
    [[maybe_unused]] inline void PrintTo(const Row& row, std::ostream* os) {                                 \
        *os << row.name;                                                                                     \
    }
