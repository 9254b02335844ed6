/*
 * Tests the path from a text to its vector and on to the places where vectors are compared. A text
 * is cleaned, cut into pieces, and the embeddings of its pieces are weighted, summed and scaled to
 * length 1. The weights depend on the texts a vectorizer has seen before, so the order of calls
 * matters. The search and graph tests use hand-made vectors instead, whose similarity can be read
 * off their first two components.
 */
#include "memory/MemoryGraph.h"
#include "memory/MemoryProfile.h"
#include "memory/MemoryText.h"
#include "memory/MemoryVectorizer.h"
#include "platform/Random.h"
#include "support/TestEngine.h"
#include <bit>
#include <cmath>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

float Norm(const QList<float>& v) {
    float s = 0;
    for (float x : v)
        s += x * x;
    return std::sqrt(s);
}

// Also true for an empty list, so it does not prove a length.
bool AllZero(const QList<float>& v) {
    return std::all_of(v.begin(), v.end(), [](float x) { return x == 0; });
}

TEST(Vectorizer, FirstTextIsZerosAndLaterTextsWeighOnlyNewPieces) {
    TestSupport::TestEngine engine;
    MemoryVectorizer v;
    // A piece found in all texts so far weighs nothing, and for the first text that holds for each
    // of its pieces.
    EXPECT_TRUE(AllZero(v.GenerateVector(QStringLiteral("我喜欢音乐"))));
    // Five characters give 5 + 4 + 3 = 12 pieces of one to three characters. Six of them, those
    // within 我喜欢, were in the first text and weigh nothing.
    const QList<float> second = v.GenerateVector(QStringLiteral("我喜欢电影"));
    EXPECT_NEAR(Norm(second), 1.0f, 1e-5);
    // Built only from 电, 电影, 影, 欢电, 喜欢电 and 欢电影, each once of 12 pieces.
    QList<float> expected(128, 0.0f);
    for (const char* w : {"欢电", "喜欢电", "电", "电影", "欢电影", "影"}) {
        // Asked of the vectorizer and not of WordVector, because seed words have vectors of their
        // own.
        const QList<float> e = v.Embedding(QString::fromUtf8(w)); // 电影 is a seed word
        for (int i = 0; i < 128; ++i)
            expected[i] += e[i];
    }
    // The six new pieces share one weight, which cancels out in the scaling. The plain sum divided
    // by its length is therefore enough.
    const float n = Norm(expected);
    for (int i = 0; i < 128; ++i)
        EXPECT_NEAR(second[i], expected[i] / n, 1e-5);
    EXPECT_EQ(v.TotalDocuments(), 2);
    EXPECT_TRUE(AllZero(v.GenerateVector(QStringLiteral("！！！"))));
    EXPECT_EQ(v.TotalDocuments(), 3) << "a text without words still counts";
    // An empty text leaves the document count alone, unlike the punctuation before it, so it does
    // not shift later weights.
    EXPECT_TRUE(AllZero(v.GenerateVector(QString())));
    EXPECT_EQ(v.TotalDocuments(), 3);
}

TEST(Vectorizer, PreprocessingAndTokenizing) {
    EXPECT_EQ(
        MemoryVectorizer::TokenizeText(MemoryVectorizer::PreprocessText(QStringLiteral("Hello, World"))),
        QStringList({"hello", "world"}));
    // One ideograph makes the whole run be cut by character, Latin letters included: 4 + 3 + 2 = 9
    // pieces.
    EXPECT_EQ(MemoryVectorizer::TokenizeText(MemoryVectorizer::PreprocessText(QStringLiteral("AI很好"))),
              QStringList({"a", "ai", "ai很", "i", "i很", "i很好", "很", "很好", "好"}));
    // Pieces come by starting position and then by length.
    EXPECT_EQ(MemoryVectorizer::TokenizeChinese(QStringLiteral("我喜欢")),
              QStringList({"我", "我喜", "我喜欢", "喜", "喜欢", "欢"}));
    // Astral characters go before any piece is cut, so no piece holds half a pair.
    for (const QString& w : MemoryVectorizer::TokenizeText(
             MemoryVectorizer::PreprocessText(QString::fromUtf8("好\xf0\xa0\x80\x80字😀"))))
        for (QChar c : w)
            EXPECT_FALSE(c.isSurrogate());
}

TEST(Vectorizer, SameTextsGiveTheSameVectorsInTwoFreshRuns) {
    const QStringList texts = {QStringLiteral("今天天气很好"), QStringLiteral("我喜欢编程和音乐"),
                               QStringLiteral("mixed 文字 text")};
    // Each run gets a new engine and a new vectorizer, because the weights depend on the texts
    // already counted. The comparison is exact, with no tolerance.
    auto run = [&] {
        TestSupport::TestEngine engine;
        MemoryVectorizer v;
        QList<QList<float>> out;
        for (const QString& t : texts)
            out.append(v.GenerateVector(t));
        return out;
    };
    EXPECT_EQ(run(), run());
    const QList<float> w = MemoryVectorizer::WordVector(QStringLiteral("电"));
    EXPECT_NEAR(Norm(w), 1.0f, 1e-5);
    EXPECT_NE(w, MemoryVectorizer::WordVector(QStringLiteral("影")));
}

// Comparing bits leaves no tolerance and even tells 0 from -0, which compare equal as floats.
std::uint32_t Bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

// Stored memories keep the vectors of earlier runs, so the generator, the text hash and the
// word vectors built from them are pinned to the bit: any change to them, on any device,
// would make every stored memory a stranger to new texts.
TEST(Vectorizer, GeneratorHashAndWordVectorsArePinnedToTheBit) {
    Platform::Random seeded(42);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 4; ++i)
        drawn.push_back(seeded.NextUInt());
    EXPECT_EQ(drawn, (std::vector<std::uint32_t>{0x69e85a2au, 0xf843fad0u, 0x0105185fu, 0x8a1f1ea6u}));
    // Zero must work as a seed too and not leave the generator stuck.
    Platform::Random zero(0);
    EXPECT_EQ(zero.NextUInt(), 0xdec9045du);
    EXPECT_EQ(zero.NextUInt(), 0x9a089d75u);

    EXPECT_EQ(MemoryText::Hash32(QString()), 2166136261u);
    EXPECT_EQ(MemoryText::Hash32(QStringLiteral("a")), 3826002220u);
    EXPECT_EQ(MemoryText::Hash32(QStringLiteral("电")), 2444113241u);
    EXPECT_EQ(MemoryText::Hash32(QStringLiteral("喜欢")), 818518846u);

    // WordVector is static and needs no engine, unlike the vectorizer objects in these tests,
    // which are made after one.
    const QList<float> word = MemoryVectorizer::WordVector(QStringLiteral("电"));
    ASSERT_EQ(word.size(), 128);
    EXPECT_EQ(Bits(word[0]), 0x3d1f95f5u);
    EXPECT_EQ(Bits(word[1]), 0xbc100f3cu);
    EXPECT_EQ(Bits(word[2]), 0x3bcffb00u);
    EXPECT_EQ(Bits(word[127]), 0x3de208a6u);

    // The first seed word draws the first 128 numbers of the generator seeded with 42.
    TestSupport::TestEngine engine;
    // This also pins the order of the seed words: one placed before 游戏 would take these numbers
    // and shift its vector.
    const QList<float> seed = MemoryVectorizer().Embedding(QStringLiteral("游戏"));
    EXPECT_EQ(Bits(seed[0]), 0xbcda742eu);
    EXPECT_EQ(Bits(seed[1]), 0x3e14a6b7u);
    EXPECT_EQ(Bits(seed[2]), 0xbe1cf359u);
}

TEST(Vectorizer, SearchKeepsSimilarityAtTheThresholdAndStoreDropsTheOldest) {
    SimpleVectorDatabase db;
    // The second component fills the length up to 1: 0.6 gives (0.6, 0.8, 0, ...). Against the
    // query (1, 0, ...) the similarity is then the number passed in.
    auto unit = [](float cosine) {
        QList<float> v(128, 0.0f);
        v[0] = cosine;
        v[1] = std::sqrt(1 - cosine * cosine);
        return v;
    };
    QList<float> query(128, 0.0f);
    query[0] = 1;
    db.AddVector(MemoryVector(QStringLiteral("low"), unit(0.09f)));
    db.AddVector(MemoryVector(QStringLiteral("edge"), unit(0.1f)));
    db.AddVector(MemoryVector(QStringLiteral("high"), unit(0.9f)));
    // Up to 5 results are allowed, but 0.09 falls below the limit and 0.1 meets it, so two remain,
    // best first.
    const QList<MemoryVector> found = db.SearchSimilar(query, 5, 0.1f);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].content, QStringLiteral("high"));
    EXPECT_EQ(found[1].content, QStringLiteral("edge"));
    // 3 + 1998 = 2001 entries, one more than the store holds. The first one added, "low", has to
    // go and "edge" moves to the front.
    for (int i = 0; i < 1998; ++i)
        db.AddVector(MemoryVector(QString::number(i), query));
    EXPECT_EQ(db.Count(), 2000);
    EXPECT_EQ(db.GetAllVectors().first().content, QStringLiteral("edge"));
}

TEST(Graph, LinksAboveThresholdAndWalksByDepth) {
    TestSupport::TestEngine engine;
    // The content is made of the coordinates, (1, 0) becoming "10". Nodes are looked up by
    // content, so it must differ between points.
    auto at = [](float x, float y) {
        QList<float> v(128, 0.0f);
        v[0] = x;
        v[1] = y;
        return MemoryVector(QString::number(x) + QString::number(y), v);
    };
    MemoryGraph graph;
    const MemoryVector zero(QStringLiteral("zero"), QList<float>(128, 0.0f));
    graph.AddMemory(zero, {zero});
    EXPECT_EQ(graph.EdgeCount(), 0) << "a zero vector gets no edge, not even to itself";
    const MemoryVector a = at(1, 0), b = at(0.31f, std::sqrt(1 - 0.31f * 0.31f)),
                       c = at(0.2f, std::sqrt(1 - 0.04f));
    // The second argument lists the memories to compare with. b and c are nearly parallel, but get
    // no edge between them because neither is offered to the other.
    graph.AddMemory(b, {b});
    graph.AddMemory(c, {c});
    graph.AddMemory(a, {a, b, c});
    EXPECT_EQ(graph.Node(a.content)->edges.size(), 3u) << "itself twice and b; c, below 0.3, is not linked";
    QStringList walked;
    for (const MemoryVector& m : graph.FindRelatedMemories(a, 1))
        walked.append(m.content);
    // The start is in its own result because of its edge to itself.
    EXPECT_EQ(walked, QStringList({a.content, b.content}));
    // Depth 0 follows no edge, so not even the start is returned.
    EXPECT_TRUE(graph.FindRelatedMemories(a, 0).isEmpty());
    EXPECT_TRUE(graph.FindRelatedMemories(MemoryVector(QStringLiteral("unknown"), {}), 3).isEmpty());
}

} // namespace
