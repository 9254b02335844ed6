#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Developer {

/// What the credits pages say: the people and the sound page, read from the app's text
/// asset, and the markup of the three texts built from them.
struct CreditsTexts {
    QString organiser;
    QList<QPair<QString, QString>> roles; ///< role, names
    QString testers;
    QString soundTitle;
    QStringList soundLines;
    QString soundNote;

    /// Reads "key: text" lines ("#" starts a comment); unknown keys are skipped.
    static CreditsTexts Parse(const QString& text);
    /// The asset shipped with the app.
    static const CreditsTexts& Shipped();

    /// The thank-you line for `playerName`, which is escaped so that it shows as written; a
    /// name wider than 18 full-width characters is cut short with "…".
    static QString ThankYou(const QString& playerName);
    QString CreditsList() const;
    QString SoundCredits() const;
};

} // namespace Developer
