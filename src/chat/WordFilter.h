#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace DeepSeek {

/// The local word filter of the settings form: six lists tested in order. An entry of ASCII
/// characters matches on the text with its white space kept, case-insensitively, and only
/// where no ASCII letter stands on either side (so "av" never matches inside "java").
/// Any other entry matches as a substring of the text without white space, lower-cased;
/// entries of the first list are also sought in their look-alike digit spelling.
class WordFilter {
public:
    struct Category {
        QString name; ///< goes into the log
        QStringList keywords;
    };

    /// The built-in lists.
    WordFilter();
    explicit WordFilter(QList<Category> categories);

    bool enableVariantDetection = true;

    bool ContainsSensitiveWords(const QString& text) const;
    const QList<Category>& Categories() const { return categories; }

    static QString ConvertToNumeric(const QString& keyword);

private:
    bool DetectKeywords(const QString& spaced, const QString& packed, const Category& category) const;
    QList<Category> categories;
};

} // namespace DeepSeek
