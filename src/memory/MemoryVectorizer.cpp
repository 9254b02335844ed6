/*
 * Turns texts into vectors and finds stored memories whose vectors resemble a given one. A text is
 * cleaned, split into words and counted; then its words' vectors are summed by weight and scaled
 * to unit length. Each non-empty text also changes the document statistics, so the same text can
 * give a different vector later. Storing is a separate step for the caller, and searching changes
 * nothing.
 */
#include "memory/MemoryVectorizer.h"
#include "memory/MemoryProfile.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include <QSet>
#include <cmath>

namespace DeepSeek {

void SimpleVectorDatabase::AddVector(const MemoryVector& vector) {
    // The list stays in order of insertion, so the first entry is the one to drop, whatever its
    // timestamp says.
    vectors.append(vector);
    if (vectors.size() > MAX_VECTORS)
        vectors.removeFirst();
}

QList<MemoryVector> SimpleVectorDatabase::SearchSimilar(const QList<float>& queryVector, int maxResults,
                                                        float threshold) const {
    if (queryVector.isEmpty() || vectors.isEmpty())
        return {};
    // Keeps scores with indices, so only the memories returned are copied. The stable sort leaves
    // equal scores in order of insertion, older first, and a negative maxResults counts as 0.
    std::vector<std::pair<float, qsizetype>> kept;
    for (qsizetype i = 0; i < vectors.size(); ++i) {
        const float s = UserMemoryProfile::CosineSimilarity(vectors[i].vector, queryVector);
        if (s >= threshold)
            kept.emplace_back(s, i);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<MemoryVector> out;
    for (size_t i = 0; i < kept.size() && i < size_t(std::max(maxResults, 0)); ++i)
        out.append(vectors[kept[i].second]);
    return out;
}

MemoryVectorizer::MemoryVectorizer() {
    static const char* const seeds = "游戏 音乐 电影 读书 运动 旅行 美食 学习 工作 休息 开心 难过 喜欢 讨厌 "
                                     "想 希望 害怕 担心 爱 恨 跑步 游泳 吃饭 "
                                     "睡觉 聊天 购物 聚会 编程 设计 摄影 天气 新闻 科技 历史 娱乐 体育 教育 "
                                     "政治 经济 内向 外向 开朗 安静 活泼 "
                                     "认真 幽默 细心 乐观 自信";
    // One generator, seed 42, draws the seed words' numbers in this order.
    Platform::Random random(42);
    for (const QString& word : QString::fromUtf8(seeds).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QList<float> v(VECTOR_DIMENSION);
        // Each word takes the next 128 numbers of the shared generator, so adding, removing or
        // moving a seed word changes the vectors of those after it. These vectors also differ from
        // what WordVector gives for the same words.
        for (float& x : v)
            x = float(2.0 * (double(random.NextUInt()) / 4294967296.0) - 1.0);
        NormalizeVector(v);
        wordEmbeddings.insert(word, v);
    }
}

QList<float> MemoryVectorizer::GenerateRandomVector(std::uint64_t seed) {
    Platform::Random random(seed);
    QList<float> v(VECTOR_DIMENSION);
    // Maps u from [0, 1) to the range from -1 to 1: a draw of 2147483648 is u = 0.5 and gives 0.
    for (float& x : v)
        x = float(2.0 * (double(random.NextUInt()) / 4294967296.0) - 1.0); // u in [0, 1)
    NormalizeVector(v);
    return v;
}

QList<float> MemoryVectorizer::WordVector(const QString& word) {
    return GenerateRandomVector(MemoryText::Hash32(word));
}

void MemoryVectorizer::NormalizeVector(QList<float>& vector) {
    float sum = 0;
    for (const float x : vector)
        sum += x * x;
    // An all-zero vector stays as it is, since dividing by its length would give NaN.
    if (sum <= 0)
        return;
    const float norm = std::sqrt(sum);
    for (float& x : vector)
        x /= norm;
}

QString MemoryVectorizer::PreprocessText(const QString& text) {
    return MemoryText::CleanText(text).toLower();
}

QStringList MemoryVectorizer::TokenizeText(const QString& text) {
    QStringList words;
    // Splitting on the plain space is enough after PreprocessText, which has turned every run of
    // white space into one.
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (MemoryText::HasCjk(piece))
            words += TokenizeChinese(piece);
        else
            words.append(piece);
    return words;
}

QStringList MemoryVectorizer::TokenizeChinese(const QString& piece) {
    QStringList out;
    QSet<QString> seen;
    for (qsizetype i = 0; i < piece.size(); ++i)
        for (qsizetype len = 1; len <= 3 && i + len <= piece.size(); ++len) {
            const QString w = piece.mid(i, len);
            if (!seen.contains(w)) {
                seen.insert(w);
                out.append(w);
            }
        }
    return out;
}

QList<float> MemoryVectorizer::GenerateVector(const QString& text) {
    QList<float> sum(VECTOR_DIMENSION, 0.0f);
    if (text.isEmpty())
        return sum;
    try {
        const QStringList words = TokenizeText(PreprocessText(text));
        QHash<QString, int> counts;
        // Words in order of first appearance. QHash order can differ between runs, and summing
        // floats in another order can change the last digits.
        QStringList order;
        for (const QString& w : words) {
            int& c = counts[w];
            if (c++ == 0)
                order.append(w);
        }
        // Counting this text before weighing it keeps df between 1 and totalDocuments, so the
        // logarithm is never negative and nothing is divided by zero.
        for (const QString& w : order)
            ++documentFrequency[w];
        ++totalDocuments;
        for (const QString& w : order) {
            const float tf = float(counts[w]) / float(words.size());
            const int df = documentFrequency.value(w, 1);
            // A word found in every text so far weighs 0. In the second text, a new word that is
            // one of four has tf 0.25 and idf ln 2 = 0.693, so its scale is about 0.173.
            const float idf = std::log(float(totalDocuments) / float(df));
            auto e = wordEmbeddings.find(w);
            if (e == wordEmbeddings.end())
                e = wordEmbeddings.insert(w, WordVector(w));
            const float scale = tf * idf;
            for (int i = 0; i < VECTOR_DIMENSION; ++i)
                sum[i] += scale * (*e)[i];
        }
        NormalizeVector(sum);
        return sum;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("生成向量时发生错误: ") + QString::fromUtf8(e.what());
        // Still full length, so callers get 128 floats after a failure too.
        return QList<float>(VECTOR_DIMENSION, 0.0f);
    }
}

QList<MemoryVector> MemoryVectorizer::RetrieveSimilarVectors(const QList<float>& queryVector,
                                                             int maxResults) const {
    return vectorDatabase.SearchSimilar(queryVector, maxResults, 0.1f);
}

QString MemoryVectorizer::GetStats() const {
    return QStringLiteral("向量数据库: %1个向量, %2个词嵌入, %3个唯一词")
        .arg(vectorDatabase.Count())
        .arg(wordEmbeddings.size())
        .arg(documentFrequency.size());
}

void MemoryVectorizer::ClearDatabase() {
    vectorDatabase.Clear();
    // Both statistics are reset together, or df could exceed totalDocuments and turn weights
    // negative. The word vectors stay, because they do not depend on the texts.
    documentFrequency.clear();
    totalDocuments = 0;
    qCInfo(lcApp).noquote() << QStringLiteral("向量数据库已清空");
}

} // namespace DeepSeek
