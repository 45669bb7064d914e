#pragma once
#include <cstddef>
#include <utility>

namespace eng {

// Ref: base of every shared engine object; intrusive count, deleted when it drops to zero.
// A new object starts at count 0: whoever holds it first (a RefPtr, a parent) takes the first count.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_refCount; }
    void release()
    {
        if (--_refCount <= 0) delete this;
    }
    int getReferenceCount() const { return _refCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int _refCount = 0;
};

// RefPtr: owning handle that retains on copy and releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p)
    {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get()))
    {}
    ~RefPtr()
    {
        if (_p) _p->release();
    }

    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(_p, o._p);
        return *this;
    }

    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }

private:
    T* _p = nullptr;
};

// Two-phase construction shared by every create(): construct, init(args), null when init fails.
template <class T, class... Args>
RefPtr<T> makeInitialized(Args&&... args)
{
    RefPtr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

} // namespace eng
