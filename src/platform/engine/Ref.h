#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/Object.h"

namespace engine {

// A weak-in-meaning, strong-in-memory handle: it tests false once its object is destroyed, yet
// its fields stay readable (the game reads the garage's last vehicle index after the menu
// scene is gone).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* raw) {
        if (raw) ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(raw)->shared_from_this());
    }

    explicit operator bool() const { return ptr_ && ptr_->IsAlive(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    // The object while it lives, else nullptr.
    T* get() const { return *this ? ptr_.get() : nullptr; }
    // The object's memory even after destruction, for reading its last values.
    T* last() const { return ptr_.get(); }
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return ptr_.get() == other; }

  private:
    std::shared_ptr<T> ptr_;
};

}  // namespace engine
