#pragma once
#include "memory/MemoryTypes.h"
#include <QHash>

namespace DeepSeek {

/// A small in-memory store of memories with a thresholded similarity search.
class SimpleVectorDatabase {
public:
    static constexpr int MAX_VECTORS = 2000;
    void AddVector(const MemoryVector& vector); ///< the oldest goes above 2,000
    QList<MemoryVector> SearchSimilar(const QList<float>& queryVector, int maxResults, float threshold) const;
    QList<MemoryVector> GetAllVectors() const { return vectors; }
    void Clear() { vectors.clear(); }
    qsizetype Count() const { return vectors.size(); }

private:
    QList<MemoryVector> vectors;
};

/// Turns a text into 128 floats of unit length (all zeros when nothing weighs): a TF-IDF
/// weighted sum of fixed pseudo-random word vectors. A word is a space-separated piece
/// without CJK, or a 1-, 2- or 3-unit substring of a piece with CJK. A word's vector is a
/// function of the word alone (our own hash and generator), the same on every run and
/// device; the document statistics cover the texts of this run, so the first text of a run
/// gives zeros.
class MemoryVectorizer {
public:
    static constexpr int VECTOR_DIMENSION = 128;

    MemoryVectorizer();

    /// The text's vector; every non-empty text counts as a document.
    QList<float> GenerateVector(const QString& text);
    void StoreVector(const MemoryVector& vector) { vectorDatabase.AddVector(vector); }
    QList<MemoryVector> RetrieveSimilarVectors(const QList<float>& queryVector, int maxResults) const;
    QString GetStats() const;
    void ClearDatabase();

    int TotalDocuments() const { return totalDocuments; }
    /// The vector this vectorizer holds for a word (a seed word's, or the word's own).
    QList<float> Embedding(const QString& word) const { return wordEmbeddings.value(word, WordVector(word)); }
    /// The fixed vector of a word (not stored).
    static QList<float> WordVector(const QString& word);
    static QString PreprocessText(const QString& text);
    static QStringList TokenizeText(const QString& text);
    static QStringList TokenizeChinese(const QString& piece);

private:
    static QList<float> GenerateRandomVector(std::uint64_t seed);
    static void NormalizeVector(QList<float>& vector);

    QHash<QString, QList<float>> wordEmbeddings;
    SimpleVectorDatabase vectorDatabase;
    QHash<QString, int> documentFrequency;
    int totalDocuments = 0;
};

} // namespace DeepSeek
