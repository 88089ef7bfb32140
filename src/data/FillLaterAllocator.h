#pragma once
// An allocator that leaves records uninitialised when a vector grows
// without a value: the tables are read from the file straight after they
// are sized, so zeroing megabytes first would only cost time. Tables of
// megabytes come in huge pages where the system has them.
#include "platform/LargeBlocks.h"

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
struct FillLaterAllocator : std::allocator<T> {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = FillLaterAllocator<U>;
    };

    FillLaterAllocator() = default;
    template <typename U>
    FillLaterAllocator(const FillLaterAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) < LargeBlockSize)
            return std::allocator<T>::allocate(n);
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        void* block = AllocateLargeBlock(n * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n)
    {
        if (n * sizeof(T) < LargeBlockSize)
            std::allocator<T>::deallocate(block, n);
        else
            FreeLargeBlock(block);
    }

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// A table of records as read from the file.
template <typename T>
using TableOf = std::vector<T, FillLaterAllocator<T>>;
