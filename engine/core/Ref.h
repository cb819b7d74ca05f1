#pragma once

#include <memory>
#include <type_traits>

namespace zx {

/// Shared liveness flag of an engine object: cleared the moment the object is destroyed,
/// while handles to it may still exist.
struct Liveness {
    bool alive = true;  ///< false once the object was destroyed
};

/// Base of everything that handles can point at (game objects and components).
class Object {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False from the moment the object was destroyed.
    bool IsAlive() const { return life_->alive; }
    /// The liveness flag shared with handles.
    const std::shared_ptr<Liveness>& life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_;
};

/// A weak handle to an engine object (or to an interface implemented by one). Reads as absent
/// once the object is destroyed, even before its memory is released at the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// A handle to an object; p may be null.
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U> Ref(U* p)
        : life_(p ? p->life() : nullptr), ptr_(p) {}
    /// A handle to p, whose life is that of owner (for interfaces that are not Objects).
    Ref(T* p, const Object* owner) : life_(p && owner ? owner->life() : nullptr), ptr_(p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

    /// The object, or null when absent or destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// Forgets the object.
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Liveness> life_;
    T* ptr_ = nullptr;
};

}  // namespace zx
