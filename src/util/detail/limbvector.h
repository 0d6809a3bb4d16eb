// A growable array of 64-bit limbs that keeps up to N of them inside the
// object, so that the many-limb arithmetic does not go to the heap for the
// sizes it meets every day. Beyond N limbs the storage moves to the heap and
// keeps growing: a size is never capped, no limb is ever dropped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace pivek {

namespace detail {

template <size_t N> class LimbVector {
    static_assert(N > 0);

  public:
    static constexpr size_t kInlineLimbs = N;

    LimbVector() = default;
    LimbVector(size_t count, uint64_t value) { assign(count, value); }
    LimbVector(std::initializer_list<uint64_t> limbs) { assign(limbs.begin(), limbs.size()); }
    LimbVector(const uint64_t* limbs, size_t count) { assign(limbs, count); }
    LimbVector(const LimbVector& other) { assign(other.data_, other.size_); }
    LimbVector(LimbVector&& other) noexcept { TakeFrom(other); }
    LimbVector& operator=(const LimbVector& other)
    {
        if (this != &other) assign(other.data_, other.size_);
        return *this;
    }
    LimbVector& operator=(LimbVector&& other) noexcept
    {
        if (this != &other) TakeFrom(other);
        return *this;
    }
    ~LimbVector() = default;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Whether the limbs live on the heap (more than N were ever held).
    bool OnHeap() const { return heap_ != nullptr; }

    uint64_t* data() { return data_; }
    const uint64_t* data() const { return data_; }
    uint64_t* begin() { return data_; }
    uint64_t* end() { return data_ + size_; }
    const uint64_t* begin() const { return data_; }
    const uint64_t* end() const { return data_ + size_; }
    uint64_t& operator[](size_t i) { return data_[i]; }
    const uint64_t& operator[](size_t i) const { return data_[i]; }
    uint64_t& back() { return data_[size_ - 1]; }
    const uint64_t& back() const { return data_[size_ - 1]; }

    void clear() { size_ = 0; }
    void assign(size_t count, uint64_t value)
    {
        size_ = 0;
        Reserve(count);
        std::fill(data_, data_ + count, value);
        size_ = count;
    }
    void assign(const uint64_t* limbs, size_t count)
    {
        size_ = 0;
        Reserve(count);
        std::copy(limbs, limbs + count, data_);
        size_ = count;
    }
    void push_back(uint64_t limb)
    {
        Reserve(size_ + 1);
        data_[size_++] = limb;
    }
    void pop_back() { --size_; }
    // New limbs (at the top) get `value`.
    void resize(size_t count, uint64_t value = 0)
    {
        Reserve(count);
        if (count > size_) std::fill(data_ + size_, data_ + count, value);
        size_ = count;
    }
    // `count` zero limbs in at the bottom, the rest moved up.
    void InsertZerosAtBottom(size_t count)
    {
        if (count == 0) return;
        Reserve(size_ + count);
        std::copy_backward(data_, data_ + size_, data_ + size_ + count);
        std::fill(data_, data_ + count, 0);
        size_ += count;
    }

  private:
    void Reserve(size_t count)
    {
        if (count <= capacity_) return;
        const size_t capacity = std::max(count, 2 * capacity_);
        auto grown = std::make_unique<uint64_t[]>(capacity);
        std::copy(data_, data_ + size_, grown.get());
        heap_ = std::move(grown);
        data_ = heap_.get();
        capacity_ = capacity;
    }
    void TakeFrom(LimbVector& other)
    {
        if (other.heap_) {
            heap_ = std::move(other.heap_);
            data_ = heap_.get();
            capacity_ = other.capacity_;
            size_ = other.size_;
            other.data_ = other.inline_;
            other.capacity_ = N;
            other.size_ = 0;
        } else {
            assign(other.data_, other.size_);
        }
    }

    uint64_t inline_[N];
    std::unique_ptr<uint64_t[]> heap_;
    uint64_t* data_ = inline_;
    size_t size_ = 0;
    size_t capacity_ = N;
};

} // namespace detail

} // namespace pivek
