#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <boost/heap/d_ary_heap.hpp>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A queue of 64-bit keys that hands out the smallest first. While it holds few keys they wait in a small
// heap. Once it has held many, only the keys of the lowest band (the key's top bits) and below wait in the
// heap; each higher band waits unsorted in a list of a ring, and comes into the heap when the heap runs dry.
// A key is so appended once and heaped once among a band's few keys, however many keys are open: the cost of
// an operation does not grow with the open set. Bands too far above the lowest for the ring wait aside until
// it reaches them. Keys pushed below the lowest band (a search whose estimates are not consistent makes them)
// simply join the heap. The lists keep their room, so a queue that has held its largest load allocates no more.
class OpenQueue {
 public:
  OpenQueue() {
    _near.reserve(kFew + 1);
    _heads.fill(kNone);
  }

  bool empty() const { return _near.empty() && _waiting == 0; }

  void clear() {
    // Only a spread queue lists keys: a short search's clear does not walk the ring's words.
    if (_spread) {
      for (std::size_t word = 0; word < kWords; ++word)
        for (std::uint64_t bits = _filled[word]; bits != 0; bits &= bits - 1)
          _heads[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))] = kNone;
      _filled.fill(0);
    }
    _nodes.clear();
    _far.clear();
    _near.clear();
    _waiting = 0;
    _spread = false;
    _band = 0;
  }

  void reserve(std::size_t count) {
    _nodes.reserve(count);
    _scratch.reserve(kFew + 1);
  }

  void push(std::uint64_t key) {
    if (_spread) {
      Place(key);
      return;
    }
    _near.push(key);
    if (_near.size() > kFew) Spread();
  }

  // The smallest key; the queue must not be empty.
  std::uint64_t top() {
    assert(!empty());
    if (_near.empty()) Advance();
    return _near.top();
  }

  void pop() {
    assert(!empty());
    if (_near.empty()) Advance();
    _near.pop();
  }

 private:
  // A heap of this many keys is quicker than the bands.
  static constexpr std::size_t kFew = 32;
  // A band is a key's top 19 bits: for the search's keys, a float priority's sign, exponent and ten bits of
  // its fraction, so a band spans under 0.1% of the priorities in it and an octave holds 1,024 bands. A large
  // search's front then holds a few keys per band, and the heap that sorts them stays small: its sifts
  // branch on the keys and miss where no predictor learns them.
  static constexpr int kBandShift = 45;
  static constexpr std::size_t kRing = 8192;  // bands waiting in lists, from the lowest up: eight octaves
  static constexpr std::size_t kWords = kRing / 64;
  static constexpr std::int32_t kNone = -1;

  struct Node {
    std::uint64_t key;
    std::int32_t next;  // the band's next node, or kNone
  };

  static std::uint64_t BandOf(std::uint64_t key) { return key >> kBandShift; }

  // Every waiting key's band is above _band: those within the ring are in its lists, the others in _far.
  void Place(std::uint64_t key) {
    const std::uint64_t band = BandOf(key);
    if (band <= _band) {
      _near.push(key);
      return;
    }
    ++_waiting;
    if (band - _band >= kRing) {
      _far.push_back(key);
      return;
    }
    List(key, static_cast<std::size_t>(band) & (kRing - 1));
  }

  void List(std::uint64_t key, std::size_t slot) {
    _nodes.push_back(Node{key, _heads[slot]});
    _heads[slot] = static_cast<std::int32_t>(_nodes.size() - 1);
    _filled[slot / 64] |= std::uint64_t{1} << (slot % 64);
  }

  // From now on the heap keeps the lowest band only; the keys above it go to the ring.
  void Spread() {
    _spread = true;
    _band = BandOf(_near.top());
    _scratch.assign(_near.begin(), _near.end());
    _near.clear();
    for (std::uint64_t key : _scratch) Place(key);
  }

  // How many bands above _band the nearest listed one is, or 0 when the ring is empty.
  std::size_t NearestListed() const {
    const std::size_t from = static_cast<std::size_t>(_band + 1) & (kRing - 1);
    std::size_t word = from / 64;
    std::uint64_t bits = _filled[word] & (~std::uint64_t{0} << (from % 64));
    for (std::size_t seen = 0; bits == 0; ++seen) {
      if (seen == kWords) return 0;
      word = (word + 1) % kWords;
      bits = _filled[word];
    }
    const std::size_t slot = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    return (slot - static_cast<std::size_t>(_band)) & (kRing - 1);
  }

  // Brings the lowest waiting band into the empty heap; the queue must not be empty.
  void Advance() {
    std::size_t ahead = NearestListed();
    if (!_far.empty()) {
      std::uint64_t lowest = BandOf(_far.front());
      for (std::uint64_t key : _far) lowest = std::min(lowest, BandOf(key));
      if (ahead == 0 || lowest <= _band + ahead) {
        // The ring moves up to just below the far keys' lowest band: every listed band stays within it.
        _band = lowest - 1;
        std::size_t kept = 0;
        for (std::uint64_t key : _far) {
          if (BandOf(key) - _band < kRing) List(key, static_cast<std::size_t>(BandOf(key)) & (kRing - 1));
          else _far[kept++] = key;
        }
        _far.resize(kept);
        ahead = NearestListed();
      }
    }
    _band += ahead;
    const std::size_t slot = static_cast<std::size_t>(_band) & (kRing - 1);
    for (std::int32_t at = _heads[slot]; at != kNone; at = _nodes[static_cast<std::size_t>(at)].next) {
      _near.push(_nodes[static_cast<std::size_t>(at)].key);
      --_waiting;
    }
    _heads[slot] = kNone;
    _filled[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
  }

  boost::heap::d_ary_heap<std::uint64_t, boost::heap::arity<4>, boost::heap::compare<std::greater<std::uint64_t>>> _near;
  std::array<std::int32_t, kRing> _heads;  // by band modulo the ring: its last listed node
  std::array<std::uint64_t, kWords> _filled{};  // bit per slot: its list holds keys
  std::vector<Node> _nodes;  // the lists' nodes, in the order they were listed
  std::vector<std::uint64_t> _far;  // keys of bands beyond the ring
  std::vector<std::uint64_t> _scratch;
  std::size_t _waiting = 0;  // keys in the lists and in _far
  bool _spread = false;  // the bands are in use, until the queue is cleared
  std::uint64_t _band = 0;  // the heap's band: every key above it waits in a list or in _far
};
