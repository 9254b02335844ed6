/*
 * Checks the companion clock that adds up running time, opens items at set minutes and keeps its
 * total in a file and two settings copies. Place builds the scene, Boot starts it, and a test then
 * steps the engine or adds minutes and reads the total, the buttons, the tooltip and the chat
 * bubbles. Restart followed by another Boot checks what survives between runs. The load chain
 * tests arrange the three sources between those two calls, then check which total wins, that it is
 * written back, and how many damaged sources were set aside.
 */
#include "wardrobe/CompanionManager.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "support/RowName.h"
#include "ui/GroupAlpha.h"
#include "ui/Rect.h"
#include "ui/TooltipPlayer.h"
#include "wardrobe/InventoryManager.h"
#include "wardrobe/WardrobeFixture.h"
#include <QDir>
#include <QRegularExpression>
#include <QtEndian>
#include <cmath>

using namespace Backpack;

namespace {

// Settings keys of the two copies. Totals lists them in this order, after the file.
const QString PRIMARY = QStringLiteral("CompanionData_V2");
const QString BACKUP = QStringLiteral("CompanionData_V2_Bak");

/// The companion clock on a stepped clock, with the striped tie's unlock row and a tooltip.
class Companion : public TestSupport::AppFixture {
public:
    using AppFixture::Settings;
    // The id 1014 matters beyond this method: the AlreadyUnlocked_ and CompanionFirstEquip_ keys
    // read by the tests end in it. The player writes to the same label the clock holds, so a test
    // can read the current notice from clock->tooltipText.
    void Place() {
        clock = new CompanionManager(scene.get());
        clock->chatWindow = window;
        tie = new Ui::Button(scene.get());
        tie->setObjectName(QStringLiteral("item_条纹领带"));
        tie->buttonId = 1014;
        lock = new Ui::Button(scene.get());
        auto* row = new UnlockCondition(clock);
        row->targetButton = tie;
        row->lockButton = lock;
        row->requiredMinutes = 30;
        row->displayName = QStringLiteral("条纹领带");
        row->firstEquipBubbleText = QStringLiteral("条纹的？精神一点也好。");
        clock->unlockConditions << row;
        tooltip = new Host::SceneObject(scene.get());
        clock->unlockTooltip = tooltip;
        clock->tooltipText = new Ui::Label(tooltip);
        player = new Ui::TooltipPlayer(tooltip);
        player->label = clock->tooltipText;
    }
    // Makes a fresh set of objects and points the members at them. A test that starts twice calls
    // Restart in between and reads the second clock afterwards.
    void Boot() {
        Place();
        Begin();
    }
    QString File() const { return dir.filePath(QStringLiteral("companion_data_v2.dat")); }
    /// A valid record of `total` seconds for this machine (or `device`).
    CompanionSaveData Record(float total, const QString& device = {}) {
        // The identifier is read from the settings, so a Boot has to have stored one before a
        // record for this machine can be made. The checksum is computed last, once the fields
        // above it are filled in.
        CompanionSaveData d;
        d.totalSeconds = total;
        d.lastSaveTimestamp = 1771030800;
        d.dataVersion = 2;
        d.deviceId = device.isEmpty() ? Settings().GetString(QStringLiteral("CompanionDeviceId")) : device;
        d.crc32 = CalculateCRC32(d);
        return d;
    }
    // The file is the encoded stream followed by its checksum as four little-endian bytes.
    void WriteFile(const CompanionSaveData& d) {
        QByteArray bytes = EncodeSaveData(d);
        char trailer[4];
        qToLittleEndian(d.crc32, trailer);
        ASSERT_TRUE(Platform::Files::WriteAtomic(File(), bytes + QByteArray(trailer, 4)));
    }
    // Unlike the file, a settings copy is the encoded stream alone, in Base64 and with no trailer.
    void WriteCopy(const QString& key, const CompanionSaveData& d) {
        Settings().SetString(key, Platform::Crypto::Base64Encode(EncodeSaveData(d)));
    }
    /// The totals the three sources hold now (-1: nothing usable).
    std::vector<float> Totals() {
        // A missing stream and one that does not decode both give -1, which no real total can be,
        // so a stored 0 stays distinct from nothing usable.
        auto total = [](const std::optional<QByteArray>& stream) {
            const auto d = stream ? DecodeSaveData(*stream) : std::nullopt;
            return d ? d->totalSeconds : -1.0f;
        };
        const auto file = Platform::Files::Read(File());
        // Cuts off the four checksum bytes before decoding and does not compare them. A file of
        // eight bytes or fewer counts as holding nothing.
        return {total(file && file->size() > 8 ? std::optional(file->left(file->size() - 4)) : std::nullopt),
                total(Platform::Crypto::Base64Decode(Settings().GetString(PRIMARY))),
                total(Platform::Crypto::Base64Decode(Settings().GetString(BACKUP)))};
    }
    // Damaged settings copies are counted here too, since they are also set aside as files in this
    // directory.
    int SetAside() const {
        return int(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).size());
    }

    CompanionManager* clock = nullptr;
    Ui::Button *tie = nullptr, *lock = nullptr;
    Host::SceneObject* tooltip = nullptr;
    Ui::TooltipPlayer* player = nullptr;
};

// The default of -1 in the duration check tells a stored 0 from a missing key. The identifier must
// outlive a restart, because saved records carry it.
TEST_F(Companion, AFirstStartCountsFromZeroWithAGuidOfItsOwnAndStoresToday) {
    Boot();
    EXPECT_EQ(clock->GetTotalDurationSeconds(), 0);
    const QString id = clock->DeviceId();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(Settings().GetString(QStringLiteral("CompanionFirstDay")), "2026-02-14");
    EXPECT_EQ(Settings().GetFloat(QStringLiteral("CompanionTotalDuration"), -1), 0);
    EXPECT_EQ(clock->GetCurrentDayCount(), 1);
    Restart();
    Boot();
    EXPECT_EQ(clock->DeviceId(), id) << "made once per install";
}

// Time counts in whole minutes: nothing at 59.9 s, 60 at 60.1 s, and 180 at 180.1 s. The 0.1 s
// beyond each minute keeps the checks off the exact tick. The last line formats 90061 seconds as
// one day, one hour and one minute; the odd second is dropped.
TEST_F(Companion, EachMinuteAddsSixtySecondsAndWritesAllThreeCopies) {
    Boot();
    engine->Step(59.9);
    EXPECT_EQ(clock->GetTotalDurationSeconds(), 0);
    engine->Step(0.2);
    EXPECT_EQ(clock->GetTotalDurationSeconds(), 60);
    EXPECT_EQ(Totals(), (std::vector<float>{60, 60, 60}));
    engine->Step(120);
    EXPECT_EQ(Totals(), (std::vector<float>{180, 180, 180}));
    EXPECT_EQ(Settings().GetFloat(QStringLiteral("CompanionTotalDuration")), 180);
    EXPECT_EQ(CompanionManager::FormatDuration(86400 + 3600 + 60 + 1), "1, 1, 1");
}

// After 1741 s the clock has counted 29 minutes and the tie is still shut; 60 s later it reaches
// the required 30.
TEST_F(Companion, HalfAnHourOpensTheStripedTieWithItsTooltipAndItsLineComesOnce) {
    Boot();
    EXPECT_FALSE(tie->IsActiveSelf());
    EXPECT_TRUE(lock->IsActiveSelf());
    engine->Step(29 * 60 + 1);
    EXPECT_FALSE(tie->IsActiveSelf());
    engine->Step(60);
    EXPECT_TRUE(tie->IsActiveSelf());
    EXPECT_FALSE(lock->IsActiveSelf());
    EXPECT_EQ(clock->tooltipText->text(), "已解锁【条纹领带】");
    EXPECT_EQ(Settings().GetInt(QStringLiteral("AlreadyUnlocked_1014")), 1);

    // The item carries nothing but its toggle button, which is enough for the clock to find the
    // matching row.
    auto* item = new InventoryItem(scene.get());
    item->toggleButton = tie;
    InventoryManager::OnItemEquipped().Raise(item);
    InventoryManager::OnItemEquipped().Raise(item);
    EXPECT_EQ(bubbles.texts, QStringList{"条纹的？精神一点也好。"});
    EXPECT_EQ(Settings().GetInt(QStringLiteral("CompanionFirstEquip_1014")), 1);

    // Deleting the key during the run brings the line back, so the stored flag decides at each
    // equip, not a value remembered since the start.
    Settings().DeleteKey(QStringLiteral("CompanionFirstEquip_1014"));
    InventoryManager::OnItemEquipped().Raise(item);
    EXPECT_EQ(bubbles.texts.size(), 2) << "a deleted flag says the line again";
}

// The second row is added after the start, which also covers rows that join a running clock. The
// sampled points fit a notice of half a second in, two seconds held and half a second out. It
// climbs 50 on the way in and goes on climbing while it fades.
TEST_F(Companion, TheUnlockTooltipRisesAsItFadesInAndOutAndTwoUnlockedTogetherTakeTurns) {
    Boot();
    auto* scarf = new Ui::Button(scene.get());
    scarf->buttonId = 1013;
    auto* row = new UnlockCondition(clock);
    row->targetButton = scarf;
    row->requiredMinutes = 30;
    row->displayName = QStringLiteral("围巾");
    clock->AddUnlockCondition(row);
    // Taken before anything unlocks, so every later position is measured from the true resting
    // place.
    const QPointF rest = Ui::Rect::AnchoredPosition(tooltip);
    Ui::GroupAlpha* group = Ui::GroupAlpha::On(tooltip);
    // Checks opacity and height together and requires x to stay put. The margins of 0.04 and 2
    // leave room for the frame on which a step happens to end.
    auto at = [&](double alpha, double rise, const char* when) {
        EXPECT_NEAR(group->Alpha(), alpha, 0.04) << when;
        EXPECT_NEAR(Ui::Rect::AnchoredPosition(tooltip).x(), rest.x(), 1e-6) << when;
        EXPECT_NEAR(Ui::Rect::AnchoredPosition(tooltip).y(), rest.y() + rise, 2) << when;
    };

    clock->AddCompanionDuration(30); // both rows open in the same test
    EXPECT_EQ(clock->tooltipText->text(), "已解锁【条纹领带】");
    at(0, 0, "start");
    engine->Step(0.25);
    at(0.5, 25, "halfway in");
    engine->Step(0.25);
    at(1, 50, "in");
    engine->Step(1.9);
    at(1, 50, "held");
    // Now 2.75 s in, halfway through the fade: opacity is back to 0.5, but the card is 15 higher
    // than while it was held.
    engine->Step(0.35);
    at(0.5, 65, "halfway out");
    EXPECT_EQ(clock->tooltipText->text(), "已解锁【条纹领带】");
    engine->Step(0.3);
    EXPECT_EQ(clock->tooltipText->text(), "已解锁【围巾】") << "the second waited its turn";
    // At 3.25 s the second notice is a quarter of a second old. A rise of 25 shows that it began
    // at rest and not where the first one ended.
    engine->Step(0.2);
    at(0.5, 25, "the second, from the same resting place");
    engine->Step(3.5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(tooltip->IsActiveSelf());
    at(0, 0, "back at rest");
}

// The missing flag matters as much as the silence: an equip while locked must not use up the line
// meant for the first equip after the unlock.
TEST_F(Companion, AnItemEquippedWhileLockedSaysNothing) {
    Boot();
    auto* item = new InventoryItem(scene.get());
    item->toggleButton = tie;
    InventoryManager::OnItemEquipped().Raise(item);
    EXPECT_TRUE(bubbles.texts.isEmpty());
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("CompanionFirstEquip_1014")));
}

// The total of 40 minutes survives the restart and opens the tie again. With its AlreadyUnlocked
// flag deleted the item counts as not yet announced, but the notice is held back until the panel
// is opened.
TEST_F(Companion, ItemsAlreadyOpenAtStartShowNoTooltipUntilThePageOpens) {
    Boot();
    clock->AddCompanionDuration(40);
    engine->Step(3);
    Restart();
    Settings().DeleteKey(QStringLiteral("AlreadyUnlocked_1014"));
    Boot();
    EXPECT_TRUE(tie->IsActiveSelf());
    EXPECT_FALSE(player->IsPlaying());
    clock->companionPage.companionPanel = new Host::SceneObject(scene.get());
    clock->OpenCompanionPanel();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(clock->tooltipText->text(), "已解锁【条纹领带】");
}

// Pause and quit come with no time between them, so the 90 s must be added once and not twice. The
// second run adds 30 s, giving 120. The Default record follows the total, which grows by whole
// minutes: one in the first run, none in the second, hence 60.
TEST_F(Companion, ASessionStartsAtEveryRestoreAndNoSecondOfACharacterCountsTwice) {
    Boot();
    auto* config = new CharacterConfig(clock);
    config->characterId = QStringLiteral("night");
    config->characterName = QStringLiteral("夜班");
    config->triggerButton = new Ui::Button(scene.get());
    clock->AddCharacterConfig(config);
    config->triggerButton->Click();
    engine->Step(90);
    (*engine)->Pause(true);
    (*engine)->Quit();
    EXPECT_NEAR(clock->CharacterRecord("night")->totalSeconds, 90, 0.1)
        << "the pause and the quit count once";
    Restart();
    // Moves the app clock before the manager exists. A session carried over from the saved
    // readings would take in these 500 s; one begun afresh at the restore does not.
    engine->Step(500); // an app clock far ahead of the saved session readings
    Boot();
    EXPECT_EQ(clock->GetCurrentCharacterId(), "night");
    engine->Step(30);
    (*engine)->Pause(true);
    EXPECT_NEAR(clock->CharacterRecord("night")->totalSeconds, 120, 0.1);
    EXPECT_EQ(clock->CharacterRecord("Default")->totalSeconds, 60) << "the Default record is the total";
}

// The load chain: every source read, the damaged set aside, the largest valid total restored.
struct LoadRow {
    const char* name;
    // Runs outside the fixture class, which is why the helpers it calls are public there.
    std::function<void(Companion&)> arrange;
    // The total expected right after the second Boot, before any minute has passed.
    float restored;
    std::vector<float> after; // file, primary, backup
    // Counts sources that were present but unusable; a source that is simply absent adds nothing.
    int setAside;
};
// The row's name is also used as the test's name suffix, so it has to be unique and made of
// letters and digits.
VELMORA_ROW_PRINTS_ITS_NAME(LoadRow)

class LoadChainTest : public Companion, public ::testing::WithParamInterface<LoadRow> {};

// The first Boot exists to store a device identifier for Record. What that run saved is then
// cleared, so each source holds just what the row arranges, or nothing. After the second Boot all
// three sources are compared, because a load also repairs those that were missing, damaged or
// behind.
TEST_P(LoadChainTest, Restores) {
    Boot(); // makes the device identifier
    Restart();
    for (const QString& k : {PRIMARY, BACKUP})
        Settings().DeleteKey(k);
    QFile::remove(File());
    GetParam().arrange(*this);
    Boot();
    EXPECT_EQ(clock->GetTotalDurationSeconds(), GetParam().restored);
    EXPECT_EQ(Totals(), GetParam().after);
    EXPECT_EQ(SetAside(), GetParam().setAside);
}

// Lets a row attach a checksum of its choice, which WriteFile does not allow.
QByteArray Trailer(quint32 crc) {
    char t[4];
    qToLittleEndian(crc, t);
    return QByteArray(t, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LoadChainTest,
    ::testing::Values(LoadRow{"AllAgree",
                              [](Companion& c) {
                                  c.WriteFile(c.Record(100));
                                  c.WriteCopy(PRIMARY, c.Record(100));
                                  c.WriteCopy(BACKUP, c.Record(100));
                              },
                              100,
                              {100, 100, 100},
                              0},
                      LoadRow{"EmptyFileGivesWayToTheCopies",
                              [](Companion& c) {
                                  // An empty file is treated as damaged, not as absent, so it is
                                  // set aside and counted.
                                  Platform::Files::WriteAtomic(c.File(), {});
                                  c.WriteCopy(PRIMARY, c.Record(200));
                                  c.WriteCopy(BACKUP, c.Record(200));
                              },
                              200,
                              {200, 200, 200},
                              1},
                      LoadRow{"RandomBytesInTheFile",
                              [](Companion& c) {
                                  Platform::Files::WriteAtomic(c.File(), Platform::Crypto::RandomBytes(300));
                                  // The primary copy is left out. It is filled in with 70 like the
                                  // file, but adds nothing to the count of one.
                                  c.WriteCopy(BACKUP, c.Record(70));
                              },
                              70,
                              {70, 70, 70},
                              1},
                      LoadRow{"WrongChecksumInTheFile",
                              [](Companion& c) {
                                  const auto d = c.Record(900);
                                  // The stream is intact and holds the largest total, 900; its
                                  // checksum is off by one. Restoring 50 shows that a source must
                                  // be valid before its size counts.
                                  Platform::Files::WriteAtomic(c.File(),
                                                               EncodeSaveData(d) + Trailer(d.crc32 + 1));
                                  c.WriteCopy(PRIMARY, c.Record(50));
                              },
                              50,
                              {50, 50, 50},
                              1},
                      LoadRow{"HugeLengthPrefixInACopy",
                              [](Companion& c) {
                                  QByteArray s = EncodeSaveData(c.Record(400));
                                  // Finds the byte just before the identifier, which holds its
                                  // length. Swapping it for five bytes announces far more text
                                  // than the stream contains, and the decoder has to refuse that
                                  // and leave the copy unused.
                                  const qsizetype at =
                                      s.indexOf(c.Settings().GetString("CompanionDeviceId").toLatin1()) - 1;
                                  s.replace(at, 1, QByteArray("\xff\xff\xff\xff\x07", 5));
                                  c.Settings().SetString(PRIMARY, Platform::Crypto::Base64Encode(s));
                                  c.WriteCopy(BACKUP, c.Record(30));
                              },
                              30,
                              {30, 30, 30},
                              1},
                      LoadRow{"CopiesThatAreNotBase64",
                              [](Companion& c) {
                                  c.WriteFile(c.Record(300));
                                  // Two ways to fail before decoding even begins: characters
                                  // outside the Base64 alphabet, and padding that does not fit the
                                  // length. Both copies are set aside, then rewritten from the
                                  // file.
                                  c.Settings().SetString(PRIMARY, "%%% not base64");
                                  c.Settings().SetString(BACKUP, "AAAA=");
                              },
                              300,
                              {300, 300, 300},
                              2},
                      LoadRow{"DisagreeingTotalsTakeTheLargest",
                              [](Companion& c) {
                                  // The timestamps are equal and the largest total sits in the
                                  // middle source, so neither age nor reading order can explain
                                  // the 400. Sources that are merely behind are updated without
                                  // being set aside.
                                  c.WriteFile(c.Record(100));
                                  c.WriteCopy(PRIMARY, c.Record(400));
                                  c.WriteCopy(BACKUP, c.Record(250));
                              },
                              400,
                              {400, 400, 400},
                              0},
                      LoadRow{"ANotFiniteTotalIsInvalid",
                              [](Companion& c) {
                                  // Both records carry a checksum computed over their own
                                  // contents, so the totals themselves must be checked. Infinity
                                  // would otherwise win any search for the largest, and
                                  // comparisons with NaN are false.
                                  c.WriteFile(c.Record(NAN));
                                  c.WriteCopy(PRIMARY, c.Record(INFINITY));
                                  c.WriteCopy(BACKUP, c.Record(10));
                              },
                              10,
                              {10, 10, 10},
                              2},
                      LoadRow{"AnotherDevicesSaveStillCounts",
                              [](Companion& c) { c.WriteFile(c.Record(75, "someone-else")); },
                              75,
                              {75, 75, 75},
                              0},
                      LoadRow{"WithNothingValidTheOldTotalIsMigrated",
                              [](Companion& c) {
                                  // The damaged primary is set aside, the file and the backup are
                                  // absent, and the older plain setting supplies 5400 s, or 90
                                  // minutes. All three sources are then written from it.
                                  c.Settings().SetString(PRIMARY, "%%%");
                                  c.Settings().SetFloat("CompanionTotalDuration", 5400);
                              },
                              5400,
                              {5400, 5400, 5400},
                              1},
                      LoadRow{"ANotFiniteOldTotalStartsFresh",
                              [](Companion& c) { c.Settings().SetFloat("CompanionTotalDuration", NAN); },
                              0,
                              {-1, -1, -1},
                              0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no valid source the clock starts from zero, and the save after the first minute puts 60 in
// the file's place. The 64 original bytes must survive unchanged under the new name, so setting
// aside has to happen before that save.
TEST_F(Companion, ADamagedFileIsSetAsideBeforeItIsWrittenOver) {
    Boot();
    Restart();
    const QByteArray junk = Platform::Crypto::RandomBytes(64);
    Platform::Files::WriteAtomic(File(), junk);
    Boot();
    engine->Step(61);
    const auto names = QDir(dir.path()).entryList({QStringLiteral("companion_data_v2.dat.unreadable-*")});
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(Platform::Files::Read(dir.filePath(names.first())), junk);
    EXPECT_EQ(Totals()[0], 60);
}

} // namespace
