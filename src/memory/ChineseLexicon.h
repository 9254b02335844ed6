#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

/// The small Chinese lexicons of the memory engine: a dictionary tokenizer, a lexicon
/// sentiment score and an intent recogniser. Tables are built once, on first use (safe from
/// any thread), and only read afterwards.
namespace DeepSeek {

enum class WordType { Noun, Verb, Adjective, Adverb, Emotion, Unknown };

struct Token {
    QString Word;
    WordType Type = WordType::Unknown;
    int Position = 0;
};

/// Dictionary words by forward maximum matching, and all-CJK phrases.
namespace EnhancedChineseNLP {
const QHash<QString, WordType>& ChineseDictionary();
/// Dictionary words and single characters of `text`, in order; other characters are Unknown.
QList<Token> Tokenize(const QString& text, int maxWordLength);
/// Distinct all-CJK substrings of `minLen` to `maxLen` units, in order of first appearance.
QStringList ExtractChinesePhrases(const QString& text, int minLen, int maxLen);
bool IsAllChinese(const QString& text);
} // namespace EnhancedChineseNLP

enum class NegationType { None, Normal, Strong, Permanent, Desire };

struct SentimentAnalysisResult {
    float OverallScore = 0;
    QHash<QString, float> DomainScores;
    float Confidence = 0;
};

namespace EnhancedSentimentAnalyzer {
/// tanh of the mean word score, with intensity words and negations acting on the next word.
SentimentAnalysisResult AnalyzeWithContext(const QString& text);
float CalculateWordScore(const QString& word, float intensity, NegationType negation);
} // namespace EnhancedSentimentAnalyzer

enum class UserIntent {
    ExpressPreference,
    ShareExperience,
    AskQuestion,
    ExpressEmotion,
    GiveOpinion,
    MakePlan,
    ShareMemory,
    Other
};
QString UserIntentName(UserIntent intent);

struct IntentAnalysisResult {
    UserIntent PrimaryIntent = UserIntent::Other;
    float Confidence = 0;
    QStringList RelatedTopics;
    float EmotionalIntensity = 0;
    bool IsPreferenceRelated() const {
        return PrimaryIntent == UserIntent::ExpressPreference || PrimaryIntent == UserIntent::GiveOpinion;
    }
};

namespace IntentRecognizer {
/// The first matching pattern's intent (confidence 0.8), or Other (0.5).
IntentAnalysisResult RecognizeIntent(const QString& text);
QStringList ExtractTopics(const QString& text);
float CalculateEmotionalIntensity(const QString& text);
} // namespace IntentRecognizer

} // namespace DeepSeek
