// The driver's stored-settings lines and its abrupt end.
#include "drive/Driver.h"
#include "host/Engine.h"
#include "platform/DurableFile.h"
#include "platform/FaultPlan.h"
#include "platform/Json.h"
#include "platform/Secrets.h"
#include "service/Config.h"
#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace Drive {

namespace {

// Stored keys whose values are secrets: kept in the secrets store, never printed.
bool IsSecretKey(const QString& key) {
    // The whole key must match, application name included: under the name "Velmora" only
    // "Velmora_DeepSeekAPIKey" is secret. Set, SetInt, SetFloat, Delete and Get all branch on this
    // test, so a field added here changes the handling in each of them.
    static const QStringList secretFields = {QStringLiteral("_DeepSeekAPIKey")};
    for (const QString& field : secretFields)
        if (key == QCoreApplication::applicationName() + field)
            return true;
    return false;
}

// The secrets store as a locked keyring or an unwritable sealed file shows it: it reads what
// it holds and refuses every write.
class RefusingSecrets : public Platform::Secrets {
public:
    explicit RefusingSecrets(std::shared_ptr<Platform::Secrets> held)
        : inner(std::move(held)) {}
    std::optional<QString> Get(const QString& name) override {
        // The wrapper may stand around no store at all; it then reads as an empty one.
        return inner ? inner->Get(name) : std::nullopt;
    }
    bool IsSet(const QString& name) override { return inner && inner->IsSet(name); }
    bool Put(const QString&, const QString&) override { return false; }
    bool Delete(const QString&) override { return false; }
    std::shared_ptr<Platform::Secrets> inner;
};

} // namespace

// `refuse` wraps the current store and `accept` unwraps it, so what the store held stays readable
// in between and comes back as the same object.
bool Driver::Secrets(const ScriptLine& l, QString* e) {
    // This shared pointer keeps the wrapper alive while `accept` below replaces it in the engine
    // and reads its `inner`.
    auto current = engine.SharedService<Platform::Secrets>();
    auto* refusing = dynamic_cast<RefusingSecrets*>(current.get());
    if (l.words[0] == QLatin1String("refuse")) {
        // Wrapping only once means that one `accept` undoes any number of `refuse` lines.
        if (!refusing)
            engine.SetService<Platform::Secrets>(std::make_shared<RefusingSecrets>(current));
        return true;
    }
    if (l.words[0] == QLatin1String("accept")) {
        if (refusing)
            engine.SetService<Platform::Secrets>(refusing->inner);
        return true;
    }
    *e = QStringLiteral("secrets: refuse or accept, not ") + l.words[0];
    return false;
}

// Defined here, where Platform::FaultPlan is a complete type, as destroying `fullDisk` needs it.
Driver::~Driver() = default;

bool Driver::Disk(const ScriptLine& l, QString* e) {
    if (l.words[0] == QLatin1String("full")) {
        fullDisk = std::make_unique<Platform::FaultPlan>();
        // `value(1)` gives an empty text when PART is left out, where `words[1]` would be out of
        // range.
        fullDisk->Fail(Platform::FileOp::Write, 1, ENOSPC, 0, l.words.value(1));
        return true;
    }
    // `space` takes no PART although the grammar lets one through, so `space x` falls to the error
    // below.
    if (l.words[0] == QLatin1String("space") && l.words.size() == 1) {
        fullDisk.reset();
        return true;
    }
    *e = QStringLiteral("disk: full [PART] or space, not ") + l.words.join(QLatin1Char(' '));
    return false;
}

bool Driver::Set(const ScriptLine& l, QString* e) {
    const QString& key = l.words[0];
    // A secret goes to the secrets store alone and is never written to the settings. The key is
    // bound only after Put has succeeded, so a refused write leaves the binding as it was.
    if (IsSecretKey(key)) {
        auto* secrets = engine.Service<Platform::Secrets>();
        if (!secrets) {
            *e = key + QStringLiteral(" is a secret and there is no secret store to keep it");
            return false;
        }
        if (!secrets->Put(key, l.text)) {
            *e = QStringLiteral("the secret store could not keep ") + key;
            return false;
        }
        DeepSeek::Config::BindKey(false); // as every write of the key: bound to the endpoint stored now
        return true;
    }
    engine.Settings().SetString(key, l.text);
    engine.Settings().Save();
    return true;
}

bool Driver::SetInt(const ScriptLine& l, QString* e) {
    // Secrets are stored as text only, so a numeric write is turned down before it can reach the
    // settings.
    if (IsSecretKey(l.words[0])) {
        *e = l.words[0] + QStringLiteral(" is a secret: set it as text");
        return false;
    }
    // The cast loses nothing: the parser took the number with toInt, and a double holds every
    // 32-bit integer exactly.
    engine.Settings().SetInt(l.words[0], int(l.numbers[0]));
    engine.Settings().Save();
    return true;
}

bool Driver::SetFloat(const ScriptLine& l, QString* e) {
    if (IsSecretKey(l.words[0])) {
        *e = l.words[0] + QStringLiteral(" is a secret: set it as text");
        return false;
    }
    // The value is narrowed to 32 bits here, so 0.1 is stored as the nearest float and not as the
    // double that was parsed.
    engine.Settings().SetFloat(l.words[0], float(l.numbers[0]));
    engine.Settings().Save();
    return true;
}

bool Driver::Delete(const ScriptLine& l, QString* e) {
    const QString& key = l.words[0];
    // The `_Host` entry is deleted with its key, and only once the key itself is gone. A store
    // that refuses fails the command only when it holds the key; with nothing set, the line goes
    // on to the settings and succeeds.
    if (IsSecretKey(key))
        if (auto* secrets = engine.Service<Platform::Secrets>();
            secrets && secrets->IsSet(key) &&
            (!secrets->Delete(key) || !secrets->Delete(key + QStringLiteral("_Host")))) {
            *e = QStringLiteral("the secret store could not delete ") + key;
            return false;
        }
    // A secret left in the settings by an older store goes too.
    engine.Settings().DeleteKey(key);
    engine.Settings().Save();
    return true;
}

bool Driver::Get(const ScriptLine& l, QString*) {
    const QString& key = l.words[0];
    Platform::Settings& settings = engine.Settings();
    if (IsSecretKey(key)) {
        auto* secrets = engine.Service<Platform::Secrets>();
        // A secret found in the settings counts as set too, just as Delete clears both places. The
        // output tells only whether there is a value.
        const bool isSet = (secrets && secrets->IsSet(key)) || settings.HasKey(key);
        Print(isSet ? QByteArray(R"("***")") : QByteArray("null"));
        return true;
    }
    // The stored type picks the getter and with it the JSON form: a text 3 prints in quotes, an
    // integer 3 without them.
    switch (settings.TypeOf(key).value_or(Platform::Settings::Type(0))) {
    case Platform::Settings::Type::Text:
        Print(Platform::Json::ToJson(settings.GetString(key)));
        break;
    case Platform::Settings::Type::Integer:
        Print(Platform::Json::ToJson(settings.GetInt(key)));
        break;
    case Platform::Settings::Type::Float:
        Print(Platform::Json::ToJson(settings.GetFloat(key)));
        break;
    default:
        Print("null");
    }
    return true;
}

bool Driver::Kill(const ScriptLine&, QString*) {
    // Saves already asked for land first; what was changed but not saved is lost, as in a
    // crash. Then nothing else runs, no hook included.
    engine.Settings().WaitForSaves();
    Platform::DurableFile::WaitForSaves();
    // SIGKILL ends the process without flushing stdio, so results still in the buffers would be
    // lost, above all when standard output is a pipe.
    fflush(stdout);
    fflush(stderr);
    std::raise(SIGKILL);
    // Not reached, since SIGKILL can't be caught or ignored; the signature needs a value.
    return false;
}

} // namespace Drive
