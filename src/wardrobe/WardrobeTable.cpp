/*
 * Holds the wardrobe's items, skins and triggers as constant arrays and finds rows by a linear,
 * exact comparison of names. C++ callers get spans and pointers into these arrays, which stay
 * valid for the whole run; QML goes through `WardrobeCatalog`, which copies the texts into
 * strings. Names and texts are UTF-8 literals, so they pass through `fromUtf8` before they are
 * compared or returned. In the rows that have a lock, its number is the button's plus 100, such as
 * 101 and 201.
 */
#include "wardrobe/WardrobeTable.h"

namespace WardrobeTable {

namespace {

using C = ItemCategory;

// Stored order: heads, accessories, ties, backgrounds, desk items. Append desk items only.
constexpr Entry ITEMS[] = {
    {"纸袋头", C::Head, 101, 201, true, "", "这样就没人看见我打瞌睡了吧？"},
    {"颜表情头", C::Head, 102, 202, false, "聊天时说出担心、开心、惊讶或生气的话3次",
     "今天的心情，直接写在脸上。"},
    {"闹钟头", C::Head, 103, 203, false, "累计专注60分钟", "滴答滴答……提醒你按时休息哦。"},
    {"月亮灯头", C::Head, 104, 204, false, "累计专注180分钟，在18:00到23:59之间解锁", "晚安模式，已开启。"},
    {"圆框眼镜", C::Accessory, 105, 205, true, "", "戴上它，感觉自己专业了不少。"},
    {"荧光墨镜", C::Accessory, 106, 206, true, "", "这就是你的审美吗……"},
    {"工牌", C::Accessory, 107, 207, false, "第一次打开专注面板", "嗯，今天也是认真上班的一天。"},
    {"蝴蝶结", C::Accessory, 108, 208, false, "聊天时说出「可爱」", "有点害羞……不过还挺可爱的？"},
    {"铃铛", C::Accessory, 109, 209, false, "戴着蝴蝶结发送10条消息", "叮铃——有事随时叫我。"},
    {"眼罩", C::Accessory, 110, 210, false, "点击头部20次", "借我眯五分钟……就五分钟。"},
    {"胸针", C::Accessory, 111, 211, false, "点击头部、胸口和手共100次", "一朵小花，别在心口刚刚好。"},
    {"耳机", C::Accessory, 112, 212, false, "白噪音同时选「海浪」和「时钟」", "海浪配秒针，最适合专注了。"},
    {"围巾", C::Accessory, 113, 213, false, "陪伴满120分钟", "暖暖的，像刚晒过的被子。"},
    {"素色领带", C::Tie, 114, 214, true, "", "还是这条最让人安心。"},
    {"条纹领带", C::Tie, 115, 215, false, "陪伴满30分钟", "条纹的？精神一点也好。"},
    {"鱼领带", C::Tie, 116, 216, false, "聊天时说出摸鱼的话", "摸鱼……只是领带的名字而已。"},
    {"星星领带", C::Tie, 117, 217, false, "同时拥有蝴蝶结、眼罩、耳机和闹钟头",
     "把星星系在胸口，今天一定顺利。"},
    {"绿植", C::Background, 118, 218, true, "", "给它浇点水，它会比我还精神。"},
    {"灯串", C::Background, 119, 219, false, "同时勾选完成10条备忘", "一闪一闪的，办公室也热闹起来了。"},
    {"挂画", C::Background, 120, 220, false, "发送50条消息", "看着这片小山坡，心就静下来了。"},
    {"马克杯", C::DeskItem, 121, 221, true, "", "热茶要趁热喝，你也是。"},
    {"桌面配饰", C::DeskItem, 122, 222, false, "聊天时说出下午茶的话", "草莓蛋糕！分你一半，不许告诉别人。"},
    {"便签板", C::DeskItem, 123, 223, false, "同时勾选完成3条备忘", "重要的事，我都帮你记在这里。"},
    {"文件架", C::DeskItem, 124, 224, false, "专注「工作」任务60分钟，重开后解锁",
     "文件排整齐了，心里也整齐了。"},
    {"小海豹", C::DeskItem, 125, 225, false, "点一下桌子后面露出来的海豹尾巴", "它说它也想在这里上班。"},
    {"瞌睡海豹", C::DeskItem, 126, 226, false, "在一次专注里点击10次", "它睡得好香……我也有点困了。"},
    {"海豹抱枕", C::DeskItem, 127, 227, false, "在所有专注里累计点击30次", "软软的，午休时借我靠一下。"},
    {"雪人", C::DeskItem, 128, 228, false, "随时点击手50次", "小心别让它化掉呀。"},
    {"鞭炮", C::DeskItem, 129, 229, false, "在春节期间登录", "新年快乐！声音小一点就好。"},
    {"巧克力", C::DeskItem, 130, 230, false, "在情人节登录", "给我的？……谢谢，我会慢慢吃的。"},
};

// An id can stand on both sides, as 默认 does, so it takes the side as well to name one row.
constexpr Skin SKINS[] = {
    {"默认", C::UserBubble, 301, 0, ""},
    {"薄荷", C::UserBubble, 302, 0, ""},
    {"奶茶", C::UserBubble, 303, 0, ""},
    {"默认", C::AiBubble, 311, 0, ""},
    {"对话框", C::AiBubble, 312, 412, "聊天时说出下雪的话"},
    {"新春", C::AiBubble, 313, 413, "春节期间聊天时说出新年的话"},
};

constexpr Trigger TRIGGERS[] = {
    {"seal_tail", 501},
};

} // namespace

std::span<const Trigger> Triggers() {
    return TRIGGERS;
}

int TriggerButton(QStringView name) {
    // The match is exact: `seal_tail` gives 501, while `Seal_tail` gives 0.
    for (const Trigger& t : TRIGGERS)
        if (QString::fromUtf8(t.name) == name)
            return t.button;
    return 0;
}

std::span<const Entry> Items() {
    return ITEMS;
}
std::span<const Skin> Skins() {
    return SKINS;
}

// The result points into the table and must not be deleted; it is null for an unknown id, which
// callers have to check.
const Entry* Find(QStringView itemId) {
    for (const Entry& e : ITEMS)
        if (QString::fromUtf8(e.itemId) == itemId)
            return &e;
    return nullptr;
}

} // namespace WardrobeTable

QString WardrobeCatalog::Hint(const QString& itemId) const {
    const auto* e = WardrobeTable::Find(itemId);
    return e ? QString::fromUtf8(e->hint) : QString();
}

QString WardrobeCatalog::Line(const QString& itemId) const {
    const auto* e = WardrobeTable::Find(itemId);
    return e ? QString::fromUtf8(e->line) : QString();
}

int WardrobeCatalog::TriggerButton(const QString& name) const {
    return WardrobeTable::TriggerButton(name);
}

QString WardrobeCatalog::SkinHint(const QString& bubbleId) const {
    // Rows without a lock are passed over, not returned: 默认 matches two rows, both with lock 0,
    // and ends in the empty result, while 新春 stops at lock 413 and gives its hint.
    for (const auto& s : WardrobeTable::Skins())
        if (QString::fromUtf8(s.bubbleId) == bubbleId && s.lockButton)
            return QString::fromUtf8(s.hint);
    return {};
}
