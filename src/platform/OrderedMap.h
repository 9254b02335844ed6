/*
 * Keeps the entries in a linked list, which gives the order, and a hash from key to list position,
 * which finds an entry without a walk. Both must hold the same keys, so adding, removing and
 * clearing touch the two together. This rests on std::list iterators staying valid until their own
 * entry is erased, whatever happens to the other entries.
 */
#pragma once
#include <QHash>
#include <list>
#include <utility>

namespace Platform {

/// A map that iterates in insertion order. Assigning to an existing key keeps its place;
/// a removed key that comes back goes to the end.
template <class K, class V> class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    // Rebuilds the hash by inserting, since copied iterators would point into the other map's
    // list. Self-assignment must be skipped because clear() would empty the source.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            clear();
            for (const auto& [k, v] : other)
                insert(k, v);
        }
        return *this;
    }
    // Moving a std::list keeps the iterators to its elements valid, so the moved hash still fits
    // the moved list.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    /// Sets the value of `key`, adding it at the end when it is new.
    V& insert(const K& key, V value) {
        auto found = index.find(key);
        if (found != index.end()) {
            found.value()->second = std::move(value);
            return found.value()->second;
        }
        entries.emplace_back(key, std::move(value));
        index.insert(key, std::prev(entries.end()));
        return entries.back().second;
    }
    V& operator[](const K& key) {
        auto found = index.find(key);
        if (found != index.end())
            return found.value()->second;
        return insert(key, V{});
    }
    bool contains(const K& key) const { return index.contains(key); }
    V* find(const K& key) {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &found.value()->second;
    }
    const V* find(const K& key) const {
        auto found = index.constFind(key);
        return found == index.cend() ? nullptr : &found.value()->second;
    }
    V value(const K& key, const V& fallback = V{}) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }
    bool remove(const K& key) {
        auto found = index.find(key);
        if (found == index.end())
            return false;
        entries.erase(found.value());
        index.erase(found);
        return true;
    }
    iterator erase(iterator it) {
        // The hash goes first: it->first lives in the list node that the next line destroys.
        index.remove(it->first);
        return entries.erase(it);
    }
    void clear() {
        entries.clear();
        index.clear();
    }
    qsizetype size() const { return qsizetype(entries.size()); }
    bool isEmpty() const { return entries.empty(); }
    QList<K> keys() const {
        QList<K> out;
        out.reserve(size());
        for (const auto& e : entries)
            out.append(e.first);
        return out;
    }

    // Keys must not be changed through these iterators, as the hash would keep the old key.
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

private:
    std::list<Entry> entries;
    QHash<K, iterator> index;
};

} // namespace Platform
