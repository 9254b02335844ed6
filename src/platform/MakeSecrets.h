#pragma once
#include "platform/Secrets.h"
#include <memory>

namespace Platform {

/// The app's secrets store: the system keychain (entries under `keychainService`) when one
/// answers, otherwise, or when the data folder was given on the command line (a folder of its
/// own, whose secrets must not mix with the user's keychain), the sealed file in `dataFolder`.
std::unique_ptr<Secrets> MakeSecrets(const QString& dataFolder, bool dataDirGiven,
                                     const QString& keychainService = QStringLiteral("Velmora"));

} // namespace Platform
