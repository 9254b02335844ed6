// The built-in tables, kept as data: every text exactly as Brimmo says it.
#include "answerbook/BuiltInTables.h"
#include <vector>

namespace Backpack {

namespace {

// One line as the tables write it. The text points at a string literal, which lives as long as the
// program, so nothing here owns or frees it.
struct LineData {
    const char16_t* text;
    int startHour = -1; // -1: no hour window
    int endHour = -1;
};
// One keyword row, filled by position in the table below. A row that sets the last field must
// therefore write the item before it, even when there is none: the noon row ends in nullptr, true.
// The item belongs to the row, and each of its lines gets it.
struct RowData {
    std::vector<const char16_t*> keywords;
    std::vector<LineData> lines;
    const char16_t* unlockItem = nullptr;
    bool startsLunchBranch = false;
};

// Joins the noon row to the branch it starts. Both sides take the id from here, so they can't
// drift apart.
const QString LUNCH_BRANCH = QStringLiteral("lunch_choice");

// The rows hold vectors and are therefore built during static initialisation. A static initialiser
// in another source file must not call the functions below, as it could run before this table
// exists. The rows and their lines reach the caller in the order written here.
const RowData KEYWORD_ROWS[] = {
    {{u"早上好", u"早安", u"早晨好", u"早呀", u"早哦", u"早呀", u"早哦"},
     {{u"早上好", 8, 10},
      {u"现在也太早了吧....哈....早上好", 0, 8},
      {u"已经不是早上的时间了", 10, 23},
      {u"我刚刚有记得打卡吗....."},
      {u"不要忘记打卡"}},
     nullptr},
    {{u"中午好", u"午安", u"中午好呀", u"午安呀", u"中午"},
     {{u"今天的午饭准备去吃什么？"},
      {u"嗯.....吃什么好呢？"},
      {u"帮我想想，外卖还是食堂？"},
      {u"终于可以午休了.....好困...."},
      {u"下午居然还需要工作....."}},
     nullptr,
     true},
    {{u"晚上好", u"晚安", u"夜安", u"晚上好呀", u"晚安呀"},
     {{u"晚上好"},
      {u"下班的路上要注意安全"},
      {u"已经到晚上了吗，时间过得真快"},
      {u"天黑的时候你会想什么？"},
      {u"明明到了晚上却还没有到下班的时间，这正常吗....."}},
     nullptr},
    {{u"为什么", u"为啥", u"怎么会", u"为什么呀"},
     {{u"我很难回答你的问题....."},
      {u"也许你说的是有道理的"},
      {u"先专注眼下的工作吧"},
      {u"保持开放的心态，对你来说尤为重要"},
      {u"有很多事情的背后，我们也不知道缘由是什么...."},
      {u"谁知道呢......"},
      {u"不要怀疑自己，就算没有人相信你，自己也要相信自己"},
      {u"可以"},
      {u"不行"},
      {u"也许你可以制定更详细的计划"}},
     nullptr},
    {{u"Brimsel", u"Brimmo", u"Brimbo", u"Brimlet"},
     {{u"嗯，我在"},
      {u"怎么了？"},
      {u"我有听到你的声音"},
      {u"......（似乎在犯困，没听到）"},
      {u"有什么都可以先和我说说看"}},
     nullptr},
    {{u"伤疤", u"疤痕", u"伤", u"疼"},
     {{u"也许这很难治愈，但会随着时间而被覆盖"},
      {u"不要勉强自己"},
      {u"过程很痛苦....."},
      {u"至少现在比之前强"},
      {u"已经适应了就没事"},
      {u"这个问题很难回答"}},
     nullptr},
    {{u"担心", u"害怕", u"恐惧", u"伤心", u"担忧", u"焦虑", u"不安", u"紧张"},
     {{u"发生了什么？"},
      {u"你还好吗？"},
      {u"......可以和我说说"},
      {u"如果我能帮你解决就好了"},
      {u"要学会保护自己"},
      {u"你已经做到了所有能做到的，你没有错"},
      {u"不要辜负自己就好"},
      {u"别灰心，我们可以再尝试一次"},
      {u"时间会告诉我们答案"},
      {u"会顺利的"},
      {u"事情会有完美的结局"},
      {u"也许你现在需要一个拥抱，那我们可以休息一下"},
      {u"给予自己喘息的机会和勇气"},
      {u"不要怕"},
      {u"接受那些不可控的因素"},
      {u"学着反击他人"}},
     u"颜表情头"},
    {{u"开心", u"高兴", u"激动", u"兴奋", u"愉快", u"爽", u"嗨", u"快乐", u"棒", u"太好了"},
     {{u"我同样为你开心"},
      {u"看来你心情不错"},
      {u"今天的天气很不错吗？"},
      {u"真是太好了"},
      {u"你值得这一切"},
      {u"这也许是个好的开始"},
      {u"为自己而喜悦，就是为自己感到骄傲"}},
     u"颜表情头"},
    {{u"惊讶", u"震惊", u"没想到", u"哇", u"哇塞", u"啥", u"什么", u"不会吧", u"真假"},
     {{u"发生什么了"},
      {u".......真的假的"},
      {u"听完后我都不困了...."},
      {u"还有这回事......"},
      {u"真是让人值得聚精会神的事情"}},
     u"颜表情头"},
    {{u"不高兴", u"生气", u"愤怒", u"恼火", u"烦躁", u"郁闷", u"烦", u"气死了"},
     {{u"冷静下来"},
      {u"要调整好自己的状态"},
      {u"生气多了对身体不好"},
      {u"也许我们可以一起出去散散步，休息一下"},
      {u"虽然我有点迟钝.....但我能理解你的情绪....."}},
     u"颜表情头"},
    {{u"可爱", u"超可爱", u"Brimsel可爱", u"太可爱了", u"真可爱"},
     {{u"你一定要用这个词吗......."},
      {u"也许吧....?"},
      {u"听上去有点不好意思"},
      {u"真的是用在这里的吗"},
      {u"我看不出来"}},
     u"蝴蝶结"},
    {{u"摸鱼", u"休息", u"老板不在", u"偷偷懒", u"划水", u"摸鱼中"},
     {{u"只要不被发现就好"},
      {u"小心点，注意周围的环境"},
      {u"被抓到会扣工资的"},
      {u"不要太明目张胆"},
      {u"累了吗？"}},
     u"鱼领带"},
    {{u"下午茶", u"蛋糕", u"甜点", u"奶茶", u"点心"},
     {{u"我喜欢吃草莓蛋糕"},
      {u"甜甜的，让人感觉很幸福"},
      {u"你有什么喜欢的吗？"},
      {u"有什么打算和计划？"},
      {u"你觉得这个怎么样"}},
     u"桌面配饰"},
    {{u"恭喜发财"}, {{u"借你吉言，恭喜发财"}}, nullptr},
    {{u"雪", u"下雪", u"雪花", u"雪景", u"积雪", u"堆雪人", u"打雪仗"},
     {{u"雪是一种什么触感呢…"}, {u"我从没有见过雪，雪摸起来是柔软的吗？"}, {u"小心降温"}},
     u"对话框"},
    {{u"拜年", u"新年好", u"新春", u"初一", u"除夕", u"马年", u"龙年", u"蛇年", u"过年", u"春节", u"年快乐"},
     {{u"是希望我给你红包吗？"}, {u"新年快乐"}, {u"这是送你的礼物，新的一年请多指教"}},
     u"对话框"},
    {{u"红包", u"压岁钱", u"发红包", u"抢红包", u"拿红包"},
     {{u"拿到了多少红包？"}, {u"我已经过了拿红包的年龄"}, {u"还有人给你发红包，真好，收下吧"}},
     u"对话框"},
    {{u"2026", u"二零二六", u"26年", u"新的一年", u"今年"},
     {{u"这是我们认识的第一年，希望共事愉快"},
      {u"也许2026会发生很多意想不到的好事情，我很期待，你呢？"},
      {u"有你的新一年，会有什么不同吗？"}},
     u"对话框"},
};

const char16_t* const IDLE_LINES[] = {u"工作处理得怎么样？",
                                      u"今天是个怎样的天气？",
                                      u"........好困",
                                      u"这样的日子就适合待在家里睡觉.....",
                                      u"不好....完全睡过去了.......",
                                      u"不要偷懒摸鱼",
                                      u"真想和床永远待在一起",
                                      u"工作还是一如既往的枯燥",
                                      u"不小心和客户发错信息了.....",
                                      u"为了缓解气氛和客户讲了个冷笑话，结果对方更生气了......",
                                      u"在思考如何面对仅退款不退货的客人",
                                      u"似乎听到了窗外有烟花的声音",
                                      u"不好意思，你刚刚有和我说话吗？",
                                      u"我发现工作的时候睡觉会很舒服.....",
                                      u"有什么不懂的可以问我"};

// The order matters: the special song gets all five lines, while the general table skips the
// first. A line put at the front would stay out of the general table and let the present first
// line into it.
const char16_t* const KNIGHT_LINES[] = {
    u"嗯....我喜欢这首歌，感觉很舒适....", u"偶尔听听音乐也能慰藉一下上班的心情......", u"嗯~哼....哼~",
    u"为什么不继续放上一首了?", u"可以调低音量吗？我有点集中不了注意力...."};

// Reads up to the terminating zero and makes a QString with its own copy of the text.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Takes iterators of different kinds, since the callers pass vectors, initialiser lists and plain
// arrays. Equal ends give an empty list.
QStringList Texts(auto begin, auto end) {
    QStringList out;
    for (auto it = begin; it != end; ++it)
        out << Text(*it);
    return out;
}

// Turns a table line into a response option; the unlock item comes from the row, not from the
// line.
ResponseOption Line(const LineData& data, const char16_t* unlockItem) {
    ResponseOption line;
    line.text = Text(data.text);
    // Hour 0 is a real start, so the test is for 0 or more: {0, 8} gets a window from midnight,
    // while the default -1 leaves the time condition untouched. An end hour without a start hour
    // is ignored.
    if (data.startHour >= 0) {
        line.useTimeCondition = true;
        line.startHour = data.startHour;
        line.endHour = data.endHour;
    }
    if (unlockItem) {
        line.unlockItemOnSelect = true;
        line.unlockItemName = Text(unlockItem);
    }
    return line;
}

// Makes a row for use inside a branch: one answer, with no hour window and no unlock item, and the
// flag for leaving the branch set.
KeywordConfig BranchRow(std::initializer_list<const char16_t*> keywords, const char16_t* line) {
    KeywordConfig row;
    row.keywords = Texts(keywords.begin(), keywords.end());
    row.responses = {Line({line}, nullptr)};
    row.exitBranchMode = true;
    return row;
}

} // namespace

// Builds a fresh list at each call, so a caller can change its copy without touching the table.
QList<KeywordConfig> BuiltInKeywordConfigs() {
    QList<KeywordConfig> rows;
    for (const RowData& data : KEYWORD_ROWS) {
        KeywordConfig row;
        row.keywords = Texts(data.keywords.begin(), data.keywords.end());
        for (const LineData& line : data.lines)
            row.responses << Line(line, data.unlockItem);
        // Only a row marked in the table starts the branch; for the others both branch fields keep
        // their defaults.
        if (data.startsLunchBranch) {
            row.startBranchMode = true;
            row.branchId = LUNCH_BRANCH;
        }
        rows << row;
    }
    return rows;
}

// The branch that the noon row names. Its two rows, takeaway and canteen, both carry the exit
// flag, so either answer is marked to end the branch.
QList<BranchConfig> BuiltInBranchConfigs() {
    BranchConfig lunch;
    lunch.branchId = LUNCH_BRANCH;
    lunch.branchName = QStringLiteral("午饭选择");
    lunch.branchKeywords = {
        BranchRow({u"外卖", u"点外卖", u"叫外卖"}, u"好，就听你的建议吧"),
        BranchRow({u"食堂", u"饭堂", u"餐厅"}, u"去食堂的话更方便而且还便宜，有道理.....")};
    return {lunch};
}

// One entry, matched to its song by name and marked as special.
QList<SongChatConfig> BuiltInSongChatConfigs() {
    SongChatConfig knight;
    knight.songName = QStringLiteral("不存在的骑士");
    knight.chatResponses = Texts(std::begin(KNIGHT_LINES), std::end(KNIGHT_LINES));
    knight.isSpecialSong = true;
    return {knight};
}

GeneralSongChatConfig BuiltInGeneralSongChatConfig() {
    GeneralSongChatConfig general;
    // Starts one past the beginning, which leaves four of the five lines. The one left out says
    // that she or he likes this very song, which wouldn't suit just any song.
    general.generalChatResponses = Texts(std::begin(KNIGHT_LINES) + 1, std::end(KNIGHT_LINES));
    return general;
}

// The fifteen idle lines go into a single configuration as its list of texts, not into one
// configuration each. A line added to the array is picked up without a change here, since the
// range runs to the array's end.
QList<ProactiveDialogConfig> BuiltInProactiveDialogConfigs() {
    return {ProactiveDialogConfig{Texts(std::begin(IDLE_LINES), std::end(IDLE_LINES))}};
}

} // namespace Backpack
