/*
 * Chooses the secrets store once per call, falling back from the keychain to the sealed file.
 */
#include "platform/MakeSecrets.h"
#include "platform/KeychainSecrets.h"
#include "platform/Log.h"
#include "platform/SealedFileSecrets.h"

namespace Platform {

std::unique_ptr<Secrets> MakeSecrets(const QString& dataFolder, bool dataDirGiven,
                                     const QString& keychainService) {
    // With a given data folder the keychain is not even probed, so no probe entry is written to
    // it.
    if (!dataDirGiven) {
        auto keychain = std::make_unique<KeychainSecrets>(keychainService);
        if (keychain->Probe()) {
            qCInfo(lcStore) << "secrets are kept in the system keychain";
            return keychain;
        }
        qCWarning(lcStore) << "no system keychain answers; secrets are sealed in the data folder";
    }
    return std::make_unique<SealedFileSecrets>(dataFolder);
}

} // namespace Platform
