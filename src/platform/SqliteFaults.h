#pragma once

namespace Platform {

/// The name of a SQLite file layer that passes every open, read, write and sync of the
/// default one through the installed fault plan (see FaultPlan.h), so that the settings
/// database meets injected disk faults like every other file. Registered on first use; with
/// no plan installed it only forwards.
const char* FaultAwareSqliteLayer();

} // namespace Platform
