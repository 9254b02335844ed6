#pragma once
#include "memory/MemoryApplier.h"

namespace DeepSeek {

/// The memory paragraph builder with a caller's settings in place of the defaults.
class ConfigurableMemoryApplier : public MemoryApplier {
public:
    explicit ConfigurableMemoryApplier(const MemoryApplierConfig& config)
        : MemoryApplier(config) {}
};

} // namespace DeepSeek
