// Reads any bytes as a record: never a crash, and what is read writes back to text that
// reads to the same record, compact and pretty alike.
#include "FuzzSupport.h"
#include "platform/Json.h"

namespace {

enum class Mood { Calm, Busy, Sleepy };

struct Entry {
    QString text;
    std::vector<float> weights;
    std::optional<int> rank;
};
BOOST_DESCRIBE_STRUCT(Entry, (), (text, weights, rank))

struct Profile {
    QString name = QStringLiteral("默认");
    int count = 3;
    unsigned visits = 0;
    qint64 since = 0;
    quint64 total = 0;
    float ratio = 0.7f;
    double precise = 0.1;
    bool flag = false;
    Mood mood = Mood::Calm;
    std::optional<QString> note;
    QList<Entry> entries;
    Platform::OrderedMap<QString, int> counts;
    std::optional<Entry> pinned;
};
BOOST_DESCRIBE_STRUCT(Profile, (),
                      (name, count, visits, since, total, ratio, precise, flag, mood, note, entries, counts,
                       pinned))

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Json = Platform::Json;
    Profile first;
    if (!Json::FromJson(Fuzz::Bytes(data, size), first))
        return 0;
    // Values JSON can't hold (NaN, infinity) come back as defaults after one round; from
    // then on the text must be stable.
    Profile second;
    Fuzz::Check(Json::FromJson(Json::ToJson(first), second), "written text reads back");
    const QByteArray text = Json::ToJson(second);
    Profile third, pretty;
    Fuzz::Check(Json::FromJson(text, third), "second round reads back");
    Fuzz::Check(Json::ToJson(third) == text, "round trip is stable");
    Fuzz::Check(Json::FromJson(Json::ToJson(second, true), pretty), "pretty text reads back");
    Fuzz::Check(Json::ToJson(pretty) == text, "pretty text reads as the compact one");
    // The general reader and writer agree with the record writer's text.
    auto doc = Json::Parse(text);
    Fuzz::Check(doc.has_value(), "record text is JSON");
    auto again = Json::Parse(Json::Stringify(*doc, size % 2 == 0));
    Fuzz::Check(again.has_value() && *again == *doc, "general writer round trip");
    return 0;
}
