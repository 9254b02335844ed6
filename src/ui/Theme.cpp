#include "ui/Theme.h"
#include <QQmlEngine>

namespace Ui {

Theme::Theme(QObject* parent)
    : QObject(parent) {}

Theme* Theme::Get() {
    static Theme theme;
    return &theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(Get(), QQmlEngine::CppOwnership);
    return Get();
}

QFont Theme::Font(int pixelSize, bool bold) {
    QFont font;
    // The list keeps Han in its Chinese forms and lets emoji fall back to colour glyphs.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace Ui
