#pragma once
#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Ui {

/// The look shared by every screen: palette, fonts and sizes in interface units.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor paper MEMBER paper CONSTANT)
    Q_PROPERTY(QColor oat MEMBER oat CONSTANT)
    Q_PROPERTY(QColor wall MEMBER wall CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor inkSoft MEMBER inkSoft CONSTANT)
    Q_PROPERTY(QColor inkDeep MEMBER inkDeep CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor dustyBlue MEMBER dustyBlue CONSTANT)
    Q_PROPERTY(QColor sage MEMBER sage CONSTANT)
    Q_PROPERTY(QColor coral MEMBER coral CONSTANT)
    Q_PROPERTY(QColor dim MEMBER dim CONSTANT)
    Q_PROPERTY(QFont bodyFont READ BodyFont CONSTANT)
    Q_PROPERTY(QFont titleFont READ TitleFont CONSTANT)
    Q_PROPERTY(QFont smallFont READ SmallFont CONSTANT)
    Q_PROPERTY(QFont maskFont READ MaskFont CONSTANT)
    Q_PROPERTY(qreal radius MEMBER radius CONSTANT)
    Q_PROPERTY(qreal touchTarget MEMBER touchTarget CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);
    static Theme* create(QQmlEngine*, QJSEngine*);
    static Theme* Get();

    /// A font of the app's families at `pixelSize` interface units.
    static QFont Font(int pixelSize, bool bold = false);
    /// The same, for the scenes.
    Q_INVOKABLE QFont SizedFont(int pixelSize, bool bold = false) const { return Font(pixelSize, bold); }
    QFont BodyFont() const { return Font(36); }
    QFont TitleFont() const { return Font(56, true); }
    QFont SmallFont() const { return Font(30); }
    /// The body font with its full-width bullets drawn closer, for masked fields.
    QFont MaskFont() const {
        QFont font = Font(36);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -14);
        return font;
    }

    QColor paper{0xfb, 0xf6, 0xec};
    QColor oat{0xe9, 0xdc, 0xc6};
    QColor wall{0xf1, 0xe6, 0xd3};
    QColor ink{0x4a, 0x36, 0x2b};
    QColor inkSoft{0x7a, 0x65, 0x57};
    QColor inkDeep{0x3a, 0x2a, 0x21}; // text on coral and dusty blue, for 4.5:1
    QColor outline{0x5b, 0x40, 0x32};
    QColor dustyBlue{0x8f, 0xa8, 0xc0};
    QColor sage{0xa7, 0xb8, 0x9a};
    QColor coral{0xe9, 0x7f, 0x6a};
    QColor dim{0x2b, 0x1f, 0x18, 0x88};
    qreal radius = 36;
    qreal touchTarget = 96;
};

} // namespace Ui
