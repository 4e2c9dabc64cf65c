// The members of a JSON object: a vector of key/value pairs kept sorted by
// key bytes with unique keys, behind the part of the std::map interface the
// code base uses. Most objects hold a handful of members, so one contiguous
// block beats a tree of nodes both to build and to walk; lookups are a
// binary search. A template only so that it can be declared before the
// value it holds (json.h names json::Object = BasicObject<Value>).
//
// Unlike a map, inserting or erasing moves the members behind the place
// changed: references and iterators into the object do not survive it. Keys
// must not be changed through an iterator.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace pallix::json {

template <typename Value>
class BasicObject {
 public:
  using key_type = std::string;
  using mapped_type = Value;
  using value_type = std::pair<std::string, Value>;
  using Members = std::vector<value_type>;
  using iterator = typename Members::iterator;
  using const_iterator = typename Members::const_iterator;
  using size_type = std::size_t;

  BasicObject() = default;
  // As with a map, the first of repeated keys is kept.
  BasicObject(std::initializer_list<value_type> members) : members_(members) { normalise(false); }

  iterator begin() { return members_.begin(); }
  iterator end() { return members_.end(); }
  const_iterator begin() const { return members_.begin(); }
  const_iterator end() const { return members_.end(); }
  const_iterator cbegin() const { return members_.begin(); }
  const_iterator cend() const { return members_.end(); }
  size_type size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  void clear() { members_.clear(); }
  void reserve(size_type n) { members_.reserve(n); }

  iterator lower_bound(std::string_view key) {
    return std::lower_bound(begin(), end(), key, [](const value_type& m, std::string_view k) { return m.first < k; });
  }
  const_iterator lower_bound(std::string_view key) const {
    return std::lower_bound(begin(), end(), key, [](const value_type& m, std::string_view k) { return m.first < k; });
  }
  iterator find(std::string_view key) {
    auto it = lower_bound(key);
    return it != end() && it->first == key ? it : end();
  }
  const_iterator find(std::string_view key) const {
    auto it = lower_bound(key);
    return it != end() && it->first == key ? it : end();
  }
  bool contains(std::string_view key) const { return find(key) != end(); }
  size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }
  // Throws std::out_of_range when there is no such member, as a map does.
  Value& at(std::string_view key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("json object has no member " + std::string(key));
    return it->second;
  }
  const Value& at(std::string_view key) const { return const_cast<BasicObject&>(*this).at(key); }

  // The member `key`, added as null when missing.
  Value& operator[](std::string_view key) { return try_emplace(key).first->second; }

  // Adds the member unless the key is there; says where it is and whether it was added.
  template <typename... Args>
  std::pair<iterator, bool> try_emplace(std::string_view key, Args&&... args) {
    auto it = place(key);
    if (it != end() && it->first == key) return {it, false};
    it = members_.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    return {it, true};
  }
  template <typename... Args>
  std::pair<iterator, bool> emplace(std::string_view key, Args&&... args) {
    return try_emplace(key, std::forward<Args>(args)...);
  }
  std::pair<iterator, bool> insert(value_type member) {
    auto it = place(member.first);
    if (it != end() && it->first == member.first) return {it, false};
    return {members_.insert(it, std::move(member)), true};
  }
  template <typename V>
  std::pair<iterator, bool> insert_or_assign(std::string_view key, V&& value) {
    auto [it, added] = try_emplace(key, std::forward<V>(value));
    if (!added) it->second = std::forward<V>(value);
    return {it, added};
  }

  size_type erase(std::string_view key) {
    auto it = find(key);
    if (it == end()) return 0;
    members_.erase(it);
    return 1;
  }
  iterator erase(const_iterator at) { return members_.erase(at); }
  iterator erase(iterator at) { return members_.erase(at); }

  // For the reader: members are appended in the order read, which leaves
  // the object out of order until finish_read() sorts it once; of repeated
  // keys the one read last is kept. Nothing else may touch the object between.
  value_type& append_read() { return members_.emplace_back(); }
  void finish_read() { normalise(true); }

  friend bool operator==(const BasicObject& a, const BasicObject& b) { return a.members_ == b.members_; }

 private:
  // Where `key` goes: the end when it sorts after the last key, the common
  // case of members added in order.
  iterator place(std::string_view key) {
    if (members_.empty() || std::string_view(members_.back().first) < key) return end();
    return lower_bound(key);
  }

  // Sorts by key (stable) and keeps one member per key: the first or the
  // last. Members read or listed in order pass with one comparison each.
  void normalise(bool keep_last) {
    auto less = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    if (std::adjacent_find(begin(), end(),
                           [](const value_type& a, const value_type& b) { return !(a.first < b.first); }) == end())
      return;
    if (size() <= 16) {
      // Small objects, the usual case, are sorted by insertion: a stable
      // sort without the temporary buffer of std::stable_sort.
      for (auto it = begin() + 1; it < end(); ++it) {
        auto to = std::upper_bound(begin(), it, *it, less);
        std::rotate(to, it, it + 1);
      }
    } else {
      std::stable_sort(begin(), end(), less);
    }
    auto out = begin();
    for (auto it = begin(); it != end();) {
      auto run_end = std::find_if(it + 1, end(), [&](const value_type& m) { return m.first != it->first; });
      if (out != (keep_last ? run_end - 1 : it)) *out = std::move(*(keep_last ? run_end - 1 : it));
      ++out;
      it = run_end;
    }
    members_.erase(out, end());
  }

  Members members_;
};

}  // namespace pallix::json
