// Blocks of one size for objects made and dropped by the thousand every tick (list nodes,
// influence points): a freed block waits in a list of its thread for the next request of
// that size instead of going back to the allocator, and the list is freed when the thread
// ends. The sanitizer build hands every block to the allocator, which then sees each use.
#pragma once

#include <cstddef>
#include <new>

template <std::size_t Size> class BlockCacheClass {
public:
    static void* Take()
    {
        if (!kCache) {
            return ::operator new(Size);
        }
        if (Free* block = free_) {
            free_ = block->next;
            return block;
        }
        (void)&drain_; // made on the thread's first block, to free its cache at the end
        return ::operator new(Size);
    }
    static void Give(void* block)
    {
        if (!kCache || closed_) {
            ::operator delete(block);
            return;
        }
        Free* freed = static_cast<Free*>(block);
        freed->next = free_;
        free_ = freed;
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kCache = false;
#else
    static constexpr bool kCache = true;
#endif
    struct Free {
        Free* next;
    };
    static_assert(Size >= sizeof(Free), "a cached block holds the link to the next");
    struct Drain {
        ~Drain()
        {
            closed_ = true;
            while (free_) {
                Free* block = free_;
                free_ = block->next;
                ::operator delete(block);
            }
        }
    };
    static thread_local Free* free_;
    static thread_local bool closed_;
    static thread_local Drain drain_;
};

template <std::size_t Size>
thread_local typename BlockCacheClass<Size>::Free* BlockCacheClass<Size>::free_ = nullptr;
template <std::size_t Size> thread_local bool BlockCacheClass<Size>::closed_ = false;
template <std::size_t Size> thread_local typename BlockCacheClass<Size>::Drain BlockCacheClass<Size>::drain_;
