#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <boost/heap/d_ary_heap.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A queue of 64-bit keys that hands out the smallest first. While it holds few keys they wait in
// a small heap. Once it has held many, keys no smaller than the last key settled as smallest wait in
// buckets by the highest bit in which they differ from it, so a push is one append and taking the smallest
// moves only the keys of the lowest bucket, each to a lower one; the few keys pushed below it (a search
// whose estimates are not consistent makes them) wait in the heap, all smaller than any bucketed key. The
// buckets keep their room, so a queue that has held its largest load allocates no more.
class OpenQueue {
 public:
  OpenQueue() { _below.reserve(kFew + 1); }

  bool empty() const { return _below.empty() && _bucketed == 0; }

  void clear() {
    for (std::uint64_t mask = _filled; mask != 0; mask &= mask - 1) _buckets[static_cast<std::size_t>(std::countr_zero(mask))].clear();
    _filled = 0;
    _settledCount = 0;
    _bucketed = 0;
    _below.clear();
    _spread = false;
    _settled = 0;
  }

  void reserve(std::size_t count) {
    for (std::vector<std::uint64_t>& bucket : _buckets) bucket.reserve(count / 8);
  }

  void push(std::uint64_t key) {
    if (!_spread || key < _settled) {
      _below.push(key);
      if (!_spread && _below.size() > kFew) Spread();
      return;
    }
    Add(key);
    ++_bucketed;
  }

  // The smallest key; the queue must not be empty.
  std::uint64_t top() {
    if (!_below.empty()) return _below.top();
    Settle();
    return _settled;
  }

  void pop() {
    if (!_below.empty()) {
      _below.pop();
      return;
    }
    Settle();
    --_settledCount;
    --_bucketed;
  }

 private:
  // A heap of this many keys is quicker than the buckets, whose keys each move several times.
  static constexpr std::size_t kFew = 96;

  // Moves every key of the heap to the buckets, settled from zero, for the rest of the queue's filling.
  void Spread() {
    _spread = true;
    _settled = 0;
    for (std::uint64_t key : _below) Add(key);
    _bucketed += _below.size();
    _below.clear();
  }

  // Keys equal to _settled are only counted; bucket b holds those whose highest bit apart from it is b.
  // Settling on the smallest key of bucket b leaves every other bucket's keys where they are, and sends each
  // key of bucket b to a lower bucket: they all share its bits from b up.
  static int BucketOf(std::uint64_t apart) { return 63 - std::countl_zero(apart); }

  void Add(std::uint64_t key) {
    if (key == _settled) {
      ++_settledCount;
      return;
    }
    const int at = BucketOf(key ^ _settled);
    _buckets[static_cast<std::size_t>(at)].push_back(key);
    _filled |= std::uint64_t{1} << at;
  }

  // Makes _settled the smallest bucketed key.
  void Settle() {
    if (_settledCount != 0) return;
    const int lowest = std::countr_zero(_filled);
    std::vector<std::uint64_t>& from = _buckets[static_cast<std::size_t>(lowest)];
    std::uint64_t smallest = from.front();
    for (std::uint64_t key : from) smallest = std::min(smallest, key);
    _settled = smallest;
    _filled &= ~(std::uint64_t{1} << lowest);
    for (std::uint64_t key : from) Add(key);
    from.clear();
  }

  std::array<std::vector<std::uint64_t>, 64> _buckets;
  std::uint64_t _filled = 0;  // bit b: bucket b holds keys
  std::size_t _settledCount = 0;  // bucketed keys equal to _settled
  std::size_t _bucketed = 0;
  bool _spread = false;  // the buckets are in use, until the queue is cleared
  std::uint64_t _settled = 0;  // the last key settled as smallest: every bucketed key is at least this
  boost::heap::d_ary_heap<std::uint64_t, boost::heap::arity<4>, boost::heap::compare<std::greater<std::uint64_t>>> _below;
};
