#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything the game can hold a reference to. Memory is shared so that a reference
// kept past destruction still reads the last field values; IsAlive() tells whether the object
// still takes part in the game.
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
    bool IsAlive() const { return !destroyed_; }

  protected:
    friend class World;
    bool destroyed_ = false;
};

}  // namespace engine
