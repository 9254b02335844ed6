/*
 * Checks chat text from its formatting to the finished bubble on screen. The first tests compare
 * formatted strings alone. Then a ChatBubbleView built from inline QML is driven by hand, with a
 * known viewport, least height and spacing, so that heights and scroll positions can be worked out
 * in the test. The last ones boot the whole scene, click its buttons and answer the fake HTTP
 * client. Items come and go as the view scrolls, so tests hold bubble ids and ask for the item
 * anew. A normalized scroll position runs from 1 at the top to 0 at the bottom.
 */
#include "chat/BubbleText.h"
#include "chat/ChatBubbleView.h"
#include "chat/ChatDataManager.h"
#include "chat/ChatKeys.h"
#include "chat/ChatSceneFixture.h"
#include "chat/SystemSettingsPanel.h"
#include "chat/TextCleaning.h"
#include "service/StreamPlan.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SceneLabels.h"
#include "ui/ScrollView.h"

using namespace DeepSeek;
using TestSupport::ChatScene;
using TestSupport::FakeHttp;

namespace {

const QChar NBSP(0x00A0);

// The formatter gets text and must return exactly shown. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct FormatRow {
    const char* name;
    QString text;
    QString shown;
};
// GoogleTest finds this by argument-dependent lookup and reports a failing row by its name;
// without it the parameter would be printed as raw bytes.
void PrintTo(const FormatRow& row, std::ostream* out) {
    *out << row.name;
}
class BubbleFormat : public ::testing::TestWithParam<FormatRow> {};

TEST_P(BubbleFormat, KeepsPunctuationAndEmoticonsTogether) {
    EXPECT_EQ(BubbleText::ProcessMessageFormat(GetParam().text), GetParam().shown);
}

TEST(BubbleFormat, AGrowingTextIsFormattedAsTheWholeOfItAtEveryLength) {
    // Runs that close at a mark or a tab, runs that last to the end, spaces, marks with their
    // no-break spaces, a surrogate pair split between two pieces.
    const QString text =
        QStringLiteral("好的(^_^)。嗯 (╯°□°)╯︵ ┻━┻！真的？\t~ok~：书《名》）、🌙末尾(´ω`)").repeated(3);
    // One formatter serves the whole loop, so whatever it carries over from a shorter prefix is
    // put to the test. The step runs from 1 to 5 and round again, giving lengths 0, 1, 3, 6, 10,
    // 15, 16, 18 and so on, so the pieces break at varied places.
    BubbleText::GrowingFormat format;
    for (qsizetype end = 0, step = 1; end <= text.size(); end += step, step = step % 5 + 1)
        ASSERT_EQ(format.Format(text.left(end)), BubbleText::ProcessMessageFormat(text.left(end))) << end;
    // Another text starts again.
    const QString other = QStringLiteral("另一段(^_^)话");
    // This is no continuation of the text before, so anything kept from it would spoil the result.
    // The next line goes back to the first text for the same reason.
    EXPECT_EQ(format.Format(other), BubbleText::ProcessMessageFormat(other));
    EXPECT_EQ(format.Format(text), BubbleText::ProcessMessageFormat(text));
}

// In the second row one no-break space opens the run before the bracket, one closes it before the
// full stop, and one follows the stop. In the third the typed space becomes a no-break space and
// the run's opening one follows it, hence two in a row; the space after the bracket does not end
// the run, so the closing one comes after the last character.
INSTANTIATE_TEST_SUITE_P(
    Table, BubbleFormat,
    ::testing::Values(
        FormatRow{"Empty", QString(), QString()},
        FormatRow{"RunEndsAtAFullStop", QStringLiteral("好的(^_^)。"),
                  QStringLiteral("好的") + NBSP + QStringLiteral("(^_^)") + NBSP + QStringLiteral("。") +
                      NBSP},
        FormatRow{"SpacesBecomeNoBreakSoTheRunLastsToTheEnd", QStringLiteral("你好 (^_^) 再见"),
                  QStringLiteral("你好") + NBSP + NBSP + QStringLiteral("(^_^)") + NBSP +
                      QStringLiteral("再见") + NBSP},
        FormatRow{"MarksKeepTheirNoBreakSpaces", QStringLiteral("嗯、好《书》"),
                  QStringLiteral("嗯、") + NBSP + QStringLiteral("好《书") + NBSP + QStringLiteral("》")},
        FormatRow{"EmojiAndRareIdeographsPassUnchanged", QStringLiteral("🌙𠀀"), QStringLiteral("🌙𠀀")}),
    [](const auto& info) { return std::string(info.param.name); });

/// A chat view alone, with templates whose labels wrap, in a viewport of `viewport` units.
class BubbleView : public ChatScene {
protected:
    // The label sits one level deeper in the reply template than in the user's, and the spare
    // component is there for changing the skin. The three pointers below stay null until this has
    // run.
    void Make(double viewport, double minHeight = 50, double spacing = 4) {
        root = LoadInline(QByteArray(R"(
            Item {
                width: 1000; height: )") +
                          QByteArray::number(viewport) + R"(
                ScrollView { id: scroll; objectName: "scroll"; anchors.fill: parent; content: Item {} }
                property Component spare: Component {
                    Item { objectName: "spare"; Label { wrapMode: Text.Wrap } }
                }
                ChatBubbleView {
                    objectName: "view"
                    chatScroll: scroll
                    userBubbleTemplate: Component { Item { Label { wrapMode: Text.Wrap } } }
                    aiBubbleTemplate: Component { Item { Item { Label { wrapMode: Text.Wrap } } } }
                    minBubbleHeight: )" +
                          QByteArray::number(minHeight) + R"(
                    bubbleSpacing: )" +
                          QByteArray::number(spacing) + R"(
                }
            })");
        view = Named<ChatBubbleView>("view");
        scroll = Named<Ui::ScrollView>("scroll");
    }
    // Searches the whole subtree, since the templates nest the label at different depths. The item
    // is dereferenced unchecked, so the bubble must have a live one.
    Ui::Label* LabelOf(quint64 id) { return view->BubbleItem(id)->findChild<Ui::Label*>(); }
    QQuickItem* root = nullptr;
    ChatBubbleView* view = nullptr;
    Ui::ScrollView* scroll = nullptr;
};

TEST_F(BubbleView, BubblesAreSizedToTheirPlainText) {
    Make(800);
    const quint64 thinking = view->Add(QString(), false, true);
    EXPECT_EQ(view->BubbleItem(thinking)->height(), 50); // 40, raised to the least height
    EXPECT_EQ(view->BubbleItem(thinking)->width(), ChatBubbleView::BUBBLE_FIXED_WIDTH);

    const QString markup = QStringLiteral("<b>粗</b><img src=\"x.png\">");
    const quint64 user = view->Add(markup, true, false);
    EXPECT_FALSE(LabelOf(user)->IsRich());
    EXPECT_EQ(LabelOf(user)->text(), BubbleText::ProcessMessageFormat(markup));
    EXPECT_GE(view->BubbleItem(user)->height(), 50);

    view->SetText(thinking, QStringLiteral("一"));
    // The label's preferred height at its present width, plus 8 of padding above and below.
    const double oneLine = LabelOf(thinking)->PreferredHeight(LabelOf(thinking)->width()) + 2 * 8;
    EXPECT_DOUBLE_EQ(view->BubbleItem(thinking)->height(), oneLine); // no least height once written in
    // Bubbles are stacked from 0, so the second starts at the first one's height plus the default
    // spacing of 4, and has to follow when that height changes.
    EXPECT_DOUBLE_EQ(view->BubbleItem(user)->y(), view->BubbleItem(thinking)->height() + 4);

    const QString huge = QStringLiteral("长").repeated(BubbleList::MAX_SHOWN_UNITS + 500);
    const quint64 long1 = view->Add(huge, false, false);
    EXPECT_TRUE(LabelOf(long1)->text().endsWith(QStringLiteral("…")));
    EXPECT_EQ(view->Transcript().last().text, huge); // the transcript keeps it whole
}

TEST_F(BubbleView, DotsCycleUntilStoppedOrWrittenOver) {
    Make(800);
    const quint64 id = view->Add(QString(), false, true);
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        seen << LabelOf(id)->text();
        engine->Ticks(8); // one change every 0.12 s: each look falls after the next one
    }
    EXPECT_EQ(seen, QStringList({".", "..", "...", "....", ".....", "......", "."}));
    view->StopDots(id);
    const QString left = LabelOf(id)->text();
    // At one change every 0.12 s a second holds about eight, which is no multiple of the cycle of
    // six, so dots still running would read differently by now.
    Step(1);
    EXPECT_EQ(LabelOf(id)->text(), left);
}

TEST_F(BubbleView, HistoryStaysBeforeBubblesAddedMeanwhile) {
    Make(800);
    view->AddHistory(QStringLiteral("旧一"), true);
    const quint64 live = view->Add(QStringLiteral("新"), true, false);
    view->AddHistory(QStringLiteral("旧二"), false);
    QStringList texts;
    for (const auto& e : view->Transcript())
        texts << e.text;
    EXPECT_EQ(texts, QStringList({"旧一", "旧二", "新"}));

    delete view->BubbleItem(live); // another component takes a bubble away
    EXPECT_FALSE(view->Exists(live));
    // The id is dead by now, so this must not bring the bubble back: the three entries counted
    // below are the three history lines.
    view->SetText(live, QStringLiteral("不会出现"));
    view->AddHistory(QStringLiteral("旧三"), true);
    EXPECT_EQ(view->Transcript().size(), 3);
    view->Clear();
    // Clearing has to reset the place where history goes in as well. A count left over from the
    // three old lines would not put the next one ahead of this bubble.
    view->Add(QStringLiteral("清空后"), true, false);
    view->AddHistory(QStringLiteral("再显示"), true);
    EXPECT_EQ(view->Transcript().first().text, QStringLiteral("再显示"));
}

// A bubble as it stood when it was made: its text, skin, place and size.
struct Shown {
    QString label, skin;
    QRectF rect;
};
// Copies the values out, so the record outlives an item that the view drops. Of the templates in
// Make the spare one alone sets an objectName, which tells the skins apart.
Shown ShownOf(QQuickItem* item) {
    return {item->findChild<Ui::Label*>()->text(), item->objectName(),
            QRectF(item->position(), item->size())};
}

TEST_F(BubbleView, ALongChatKeepsItemsOnlyNearTheViewAndMakesThemAgainWhenScrolledTo) {
    Make(400);
    std::vector<quint64> ids;
    std::map<quint64, Shown> made;
    for (int i = 0; i < 500; ++i) {
        if (i == 250) // a new skin for what comes after; the older bubbles keep theirs
            view->SetTemplate(true, qvariant_cast<QQmlComponent*>(root->property("spare")));
        // Adds i % 9 * 12 pairs of characters, from none at i = 0 to 96 at i = 8, so that the
        // bubbles differ in height.
        const QString text = QStringLiteral("第%1条").arg(i) + QStringLiteral("，字").repeated(i % 9 * 12);
        // One bubble in five is history and goes in above the live ones, so ids, kept in the order
        // of making, differs from the display order: 100 history bubbles, then 400 live ones.
        ids.push_back(i % 5 == 4 ? view->AddHistory(text, false) : view->Add(text, i % 2 == 0, false));
        // The item has to exist straight after the call, for a history bubble too, because ShownOf
        // dereferences it. The next frame may already drop it.
        made[ids.back()] = ShownOf(view->BubbleItem(ids.back()));
        engine->Ticks(1);
    }
    std::vector<quint64> order; // the history went in before the others
    for (int i = 0; i < 500; ++i)
        if (i % 5 == 4)
            order.push_back(ids[size_t(i)]);
    for (int i = 0; i < 500; ++i)
        if (i % 5 != 4)
            order.push_back(ids[size_t(i)]);
    QQuickItem* content = scroll->Content();
    // Jumps to a position, lets one frame make the items there and compares them with the records
    // taken when they were first made. The recorded y is left out, since history added later
    // pushes bubbles down.
    auto checkAround = [&](double position) {
        view->RestoreScrollPosition(position);
        engine->Ticks(1);
        const double top = scroll->contentY(), bottom = top + scroll->height();
        int seen = 0;
        double lastY = -1;
        for (QQuickItem* item : content->childItems()) {
            EXPECT_GT(item->y(), lastY) << "items stand in display order";
            lastY = item->y();
        }
        for (quint64 id : ids) {
            QQuickItem* item = view->BubbleItem(id);
            if (!item)
                continue;
            EXPECT_EQ(ShownOf(item).label, made[id].label);
            EXPECT_EQ(ShownOf(item).skin, made[id].skin);
            EXPECT_DOUBLE_EQ(item->height(), made[id].rect.height());
            if (item->y() + item->height() > top && item->y() < bottom)
                ++seen;
        }
        EXPECT_GT(seen, 0) << "at " << position;
        double y = 0; // every bubble in sight has its item
        for (quint64 id : order) {
            // The place is worked out from the recorded heights and the spacing of 4, without
            // asking the view, so a bubble whose item is missing gets noticed. Heights of 50 and
            // 70 put the third bubble at 128.
            const double h = made[id].rect.height();
            if (y + h > top && y < bottom) {
                EXPECT_TRUE(view->BubbleItem(id)) << "a bubble in sight has no item, at " << position;
            }
            y += h + 4;
        }
        EXPECT_LE(view->LiveItemCount(), 4 * AnswerBookChat::HISTORY_BATCH_SIZE);
        EXPECT_EQ(content->childItems().size(), view->LiveItemCount());
    };
    checkAround(0);
    checkAround(1);
    checkAround(0.5);
    checkAround(0.2);
    EXPECT_DOUBLE_EQ(view->ContentHeight(), content->height());
    EXPECT_EQ(view->Transcript().size(), 500);

    // The live reply bubble keeps its item while the view is far away, and its text grows.
    view->SetText(ids[0], QStringLiteral("改写"));
    // The new text changes label and height, so the record is renewed; checkAround would fail
    // against the old one.
    made[ids[0]] = ShownOf(view->BubbleItem(ids[0]));
    checkAround(0);
    EXPECT_EQ(LabelOf(ids[0])->text(), QStringLiteral("改写"));

    view->Clear();
    engine->Ticks(1);
    EXPECT_EQ(view->LiveItemCount(), 0);
    EXPECT_TRUE(content->childItems().isEmpty());
    EXPECT_FALSE(view->Exists(ids[499]));
}

TEST_F(BubbleView, OnlyTheBubblesInSightAreShownWhereverTheViewStandsOrMoves) {
    Make(400);
    std::vector<quint64> ids;
    for (int i = 0; i < 120; ++i) {
        ids.push_back(view->Add(QStringLiteral("第%1条").arg(i) + QStringLiteral("，字").repeated(i % 7 * 15),
                                i % 2 == 0, false));
        engine->Ticks(1);
    }
    QQuickItem* content = scroll->Content();
    // Checked right after each change, before any frame hook: every live item in the view is
    // shown, and those a screen or more away are hidden. (The items of a place jumped to are
    // made at the next frame hook.)
    auto check = [&](const char* where, bool made = true) {
        // Item positions are measured inside the content item, so the visible band is moved into
        // its coordinates first.
        const double top = scroll->contentY() - content->y(), bottom = top + scroll->height();
        int shown = 0, inSight = 0;
        for (quint64 id : ids) {
            QQuickItem* item = view->BubbleItem(id);
            if (!item)
                continue;
            const bool inView = item->y() + item->height() > top && item->y() < bottom;
            inSight += inView;
            shown += item->isVisible();
            if (inView) {
                EXPECT_TRUE(item->isVisible()) << "a bubble in the view is hidden, " << where;
            }
            // Up to one view height beyond the edge either state is accepted. With a viewport of
            // 400, a bubble starting 300 below may be shown, one starting 401 below may not.
            if (item->y() > bottom + scroll->height() ||
                item->y() + item->height() < top - scroll->height()) {
                EXPECT_FALSE(item->isVisible()) << "a bubble a screen away is shown, " << where;
            }
        }
        // Right after a jump the items there may not be made yet, so such callers pass false to
        // waive the need for one in sight. The other conditions still hold.
        EXPECT_TRUE(inSight > 0 || !made) << where;
        EXPECT_LT(shown, view->LiveItemCount() / 2) << where;
    };
    engine->Ticks(3);
    check("at the bottom");
    for (double position : {1.0, 0.5, 0.25}) {
        view->RestoreScrollPosition(position);
        check("restored", false);
        engine->Ticks(1);
        check("a frame later");
    }
    scroll->setContentY(scroll->contentY() + 900); // a drag, between frames
    check("dragged", false);
    view->ScrollBy(600);
    for (int i = 0; i < 20; ++i) {
        engine->Ticks(1);
        check("gliding");
    }
    // The scroll view fills the root, so this resizes the viewport itself, and live items that
    // come into view must be shown without waiting for a frame.
    root->setHeight(900); // the full-screen chat
    check("taller");
    root->setHeight(400);
    check("shorter");
    // A bubble in sight that grows pushes the ones after it down; one that goes lifts them.
    const double top = scroll->contentY() - content->y();
    // Takes the first live bubble that starts at or below the top edge. The loop has to end
    // straight after the erase, which invalidates the iterators it runs on.
    for (quint64 id : ids)
        if (QQuickItem* item = view->BubbleItem(id); item && item->y() >= top) {
            view->SetText(id, QStringLiteral("长长的一行，").repeated(80));
            check("grown");
            view->Remove(id);
            std::erase(ids, id);
            check("removed");
            break;
        }
    // The reply being typed keeps its item wherever the view is, and shows once in sight.
    view->SetText(ids.back(), QStringLiteral("改写"));
    // No frame runs between this jump and the check, so the item kept for the rewritten bubble is
    // what can be relied on to be in sight.
    view->ScrollToBottomImmediate();
    check("back at the bottom");
    EXPECT_TRUE(view->BubbleItem(ids.back())->isVisible());
}

// Both from and to are normalized positions, while distance is in the units of the content.
struct ScrollRow {
    const char* name;
    int bubbles;
    double bubbleHeight, from, distance, to;
};
void PrintTo(const ScrollRow& row, std::ostream* out) {
    *out << row.name;
}
// BubbleView already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ScrollByDistance : public BubbleView, public ::testing::WithParamInterface<ScrollRow> {};

TEST_P(ScrollByDistance, MovesByTheShareOfTheLargerOfViewportAndRange) {
    const auto& row = GetParam();
    Make(800, row.bubbleHeight, 0);
    for (int i = 0; i < row.bubbles; ++i)
        view->Add(QStringLiteral("行"), false, false);
    view->RestoreScrollPosition(row.from);
    view->ScrollBy(float(row.distance));
    Step(1);
    EXPECT_NEAR(scroll->NormalizedPosition(), row.to, 1e-6);
}

// Four bubbles of 500 without spacing make 2000, a range of 1200 under the viewport of 800; the
// range is larger, so 40 moves by 40/1200. Two of 450 make 900 and a range of 100, so the viewport
// counts and 40 moves by 40/800 = 0.05, where the range would have given 0.4. From 0.01 the same
// 40 would pass the end and stops at 0. A distance of 0 means the bottom itself.
INSTANTIATE_TEST_SUITE_P(Table, ScrollByDistance,
                         ::testing::Values(ScrollRow{"TallContent", 4, 500, 1, 40, 1 - 40.0 / 1200},
                                           ScrollRow{"ContentBarelyTaller", 2, 450, 1, 40, 1 - 40.0 / 800},
                                           ScrollRow{"StopsAtTheBottom", 4, 500, 0.01, 40, 0},
                                           ScrollRow{"NoDistanceGoesToTheBottom", 4, 500, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BubbleView, RestoredPositionOutlastsTheGlidesUnderWay) {
    Make(800, 500, 0);
    for (int i = 0; i < 4; ++i)
        view->Add(QStringLiteral("行"), false, false);
    // The glide towards 0 is caught after 0.05 s. If it went on after the restore, the second that
    // follows would carry the view away from 0.5.
    view->ScrollToBottom();
    Step(0.05);
    view->RestoreScrollPosition(0.5);
    Step(1);
    EXPECT_NEAR(scroll->NormalizedPosition(), 0.5, 1e-6);
}

// The panels of the main scene with the window's road behind them.
class ChatPanel : public ChatScene {
protected:
    // Tests of this class begin with a running, empty chat. ChatRestart below does not boot in
    // SetUp, because its records have to be stored first.
    void SetUp() override { Boot(); }
};

TEST_F(ChatPanel, SendShowsDotsThenTypesTheReplyAndGivesTheButtonBack) {
    auto* send = Named<Ui::Button>("sendButton");
    Type("inputField", QStringLiteral("你好"));
    Click("sendButton");
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_FALSE(send->Interactable());
    auto* view = Find<ChatBubbleView>();
    EXPECT_EQ(view->Transcript().size(), 2);
    EXPECT_EQ(view->BubbleItem(chat->CurrentAIBubble())->height(), 96); // the scene's least height

    http->AnswerLast(FakeHttp::Reply(QStringLiteral("今天也辛苦了，喝口水吧。")));
    Step(1);
    EXPECT_EQ(
        chat->TranscriptJson(),
        QStringLiteral(R"([{"user":true,"text":"你好"},{"user":false,"text":"今天也辛苦了，喝口水吧。"}])"));
    EXPECT_TRUE(send->Interactable());
    EXPECT_EQ(memory.seen, QStringList({"user:你好", "ai:今天也辛苦了，喝口水吧。"}));
}

// What a bubble reads: its label's text, then that of the stretches laid under it.
QString Reads(QQuickItem* bubble) {
    Ui::Label* label = Ui::FirstLabelBelow(bubble);
    QString text = label->text();
    // Direct children alone are taken, so a label nested deeper is not read as a stretch. The text
    // comes out right as long as the stretches were added in reading order.
    for (auto* stretch : label->findChildren<Ui::Label*>(Qt::FindDirectChildrenOnly))
        text += stretch->text();
    return text;
}

TEST_F(ChatPanel, AReplyIsTypedAPieceAFrameAndReadsAsOneLabelThroughout) {
    Type("inputField", QStringLiteral("讲个故事"));
    Click("sendButton");
    const quint64 live = chat->CurrentAIBubble();
    const QString reply =
        QStringLiteral("从前有一座山(^_^)，山上有座庙～庙里住着一个老和尚🌙，他每天都给小和尚讲故事：")
            .repeated(30);
    http->AnswerLast(FakeHttp::Reply(reply));
    QStringList typed; // what the bubble may read after each piece
    QString sofar;
    // Pieces are trimmed one at a time but formatted as the whole text so far, because an emoticon
    // may begin in one piece and end in the next.
    for (const QString& piece : StreamPlan::Pieces(reply)) {
        sofar += TextCleaning::TrimWhitespace(piece);
        typed << BubbleText::ProcessMessageFormat(sofar);
    }
    auto* view = Find<ChatBubbleView>();
    qsizetype next = 0;
    bool stretched = false, grew = false;
    // The cap of 3000 frames ends the loop if the typing stalls, and the check on next after it
    // then fails.
    for (int frame = 0; frame < 3000 && next < typed.size(); ++frame) {
        engine->Ticks(1);
        QQuickItem* bubble = view->BubbleItem(live);
        ASSERT_TRUE(bubble);
        const QString reads = Reads(bubble);
        // Here next is the index of the piece due, and the search starts one before it. With next
        // = 5, a frame that typed nothing finds 4, one that typed a piece finds 5, and finding 6
        // fails as two pieces in a frame.
        const qsizetype at = typed.indexOf(reads, qMax(qsizetype(0), next - 1));
        if (at < 0) {
            ASSERT_EQ(next, 0) << "frame " << frame << " reads " << reads.toStdString();
            continue; // the dots, before the first piece
        }
        ASSERT_LE(at, next) << "more than one piece in a frame";
        next = at + 1;
        Ui::Label* label = Ui::FirstLabelBelow(bubble);
        stretched |= !label->findChildren<Ui::Label*>().isEmpty();
        const bool growing = bubble->property("growing").toBool();
        ASSERT_TRUE(!growing || label->width() >= 720) << "frame " << frame;
        grew |= growing;
        // The text laid out in one go with the label's font and width gives the height the bubble
        // must have, plus 22 above and below. Splitting it into stretches may therefore not change
        // the height.
        const double whole = Ui::TextLayout{reads, label->font(), label->width()}.PreferredHeight();
        ASSERT_NEAR(bubble->height(), whole + 2 * 22, 0.01) << "frame " << frame;
    }
    EXPECT_EQ(next, typed.size());
    EXPECT_TRUE(stretched) << "a long reply grows by its last lines";
    EXPECT_TRUE(grew) << "the card was told it grows";
    Step(1);
    Ui::Label* label = Ui::FirstLabelBelow(view->BubbleItem(live));
    EXPECT_EQ(label->text(), BubbleText::ProcessMessageFormat(reply)); // one label again once written whole
    EXPECT_TRUE(label->findChildren<Ui::Label*>().isEmpty());
    EXPECT_FALSE(view->BubbleItem(live)->property("growing").toBool()) << "the card is whole again";
    EXPECT_EQ(chat->TranscriptJson(),
              QStringLiteral(R"([{"user":true,"text":"讲个故事"},{"user":false,"text":")") + reply +
                  QStringLiteral(R"("}])"));
}

TEST_F(ChatPanel, LongMessageAndAHugeReplyAreKeptWholeAndShownCut) {
    const QString message = QStringLiteral("长话短说😀").repeated(2000); // 10,000 characters, 12,000 units
    Type("inputField", message);
    Click("sendButton");
    ASSERT_EQ(http->requests.size(), 1u);
    EXPECT_TRUE(QString::fromUtf8(http->requests[0].body).contains(message));

    // A reply of a megabyte: what a bubble shows is typed at the usual pace, the rest comes
    // at once, so it is shown whole and stored within seconds.
    const quint64 live = chat->CurrentAIBubble();
    const QString reply = QStringLiteral("好").repeated((1 << 20) / 3); // a megabyte of UTF-8
    http->AnswerLast(FakeHttp::Reply(reply));
    Step(15);
    const auto stored = ChatDataManager::Instance()->GetChatHistory();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].message, message);
    EXPECT_EQ(stored[1].message, reply);
    auto* view = Find<ChatBubbleView>();
    EXPECT_EQ(view->Transcript().last().text, reply);
    EXPECT_TRUE(view->BubbleItem(live)->findChild<Ui::Label*>()->text().endsWith(QStringLiteral("…")));
    EXPECT_TRUE(Named<Ui::Button>("sendButton")->Interactable());
}

TEST_F(ChatPanel, ClearAsksFirstAndOnlyTheConfirmationClears) {
    Type("inputField", QStringLiteral("记住我"));
    Click("sendButton");
    http->AnswerLast(FakeHttp::Reply(QStringLiteral("好")));
    Step(1);
    // Cancelling is tried first on the same chat, so the emptiness checked at the end can come
    // from the confirmation alone.
    Click("clearButton");
    Step(0.5);
    Click("chatCancelDeleteButton");
    Step(0.5);
    EXPECT_EQ(Find<ChatBubbleView>()->Transcript().size(), 2);
    EXPECT_FALSE(Named<Host::SceneObject>("chatClearConfirmPanel")->IsActiveSelf());
    Click("clearButton");
    Step(0.5);
    Click("chatConfirmDeleteButton");
    Step(0.5);
    EXPECT_TRUE(Find<ChatBubbleView>()->Transcript().isEmpty());
    EXPECT_TRUE(ChatDataManager::Instance()->GetChatHistory().isEmpty());
}

TEST_F(ChatPanel, PauseStoresTheScrollPosition) {
    for (int i = 0; i < 8; ++i)
        chat->AddMessageBubble(QStringLiteral("一行字"), false);
    Step(1);
    Named<Ui::ScrollView>("chatScroll")->SetNormalizedPosition(0.25);
    (*engine)->Pause(true);
    EXPECT_FLOAT_EQ((*engine)->Settings().GetFloat(ChatKeys::SCROLL_POSITION, -1), 0.25f);
}

// A long stored history, shown at start with the scroll position of the last run.
class ChatRestart : public ChatScene {};

TEST_F(ChatRestart, ALongHistoryOpensAtItsStoredPlaceWithTheBubblesThereMade) {
    // Records go to the store before the scene boots. Their lengths repeat every five records, so
    // half of the height falls near half of the records.
    for (int i = 0; i < 200; ++i)
        ChatDataManager::Instance()->SaveMessageImmediately(
            QStringLiteral("第%1条").arg(i) + QStringLiteral("，字").repeated(i % 5 * 20), i % 2 == 0);
    (*engine)->Settings().SetFloat(ChatKeys::SCROLL_POSITION, 0.5f);
    Boot();
    Step(3);
    auto* scroll = Named<Ui::ScrollView>("chatScroll");
    auto* view = Find<ChatBubbleView>();
    EXPECT_NEAR(scroll->NormalizedPosition(), 0.5, 1e-6);
    EXPECT_EQ(view->Transcript().size(), 200);
    EXPECT_LE(view->LiveItemCount(), 4 * AnswerBookChat::HISTORY_BATCH_SIZE);
    // The items stand in record order, each with its record's text, and cover what is seen.
    const double top = scroll->contentY(), bottom = top + scroll->height();
    QList<int> made, seen;
    for (QQuickItem* item : scroll->Content()->childItems()) {
        const QString text = Ui::FirstLabelBelow(item)->text();
        // Reads the record's number back from the label: in a text that starts with 第37条 the
        // counter word is at 3, so mid(1, 2) gives 37.
        const int i = text.mid(1, text.indexOf(QStringLiteral("条")) - 1).toInt();
        EXPECT_EQ(text, BubbleText::ProcessMessageFormat(QStringLiteral("第%1条").arg(i) +
                                                         QStringLiteral("，字").repeated(i % 5 * 20)));
        if (!made.isEmpty()) {
            EXPECT_EQ(i, made.last() + 1);
        }
        made << i;
        if (item->y() < bottom && item->y() + item->height() > top)
            seen << i;
    }
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_GT(seen.first(), made.first()) << "bubbles above the view are made before they come in sight";
    // Position 0.5 of 200 records puts number 100 near the middle of the view; the tolerance of 20
    // allows for uneven heights.
    EXPECT_NEAR(seen[seen.size() / 2], 100, 20); // half way down the history
}

} // namespace
