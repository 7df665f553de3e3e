#pragma once

namespace client {

// A control that belongs to a page of a tab control by its tab index (-1: none).
class IVzTabableComponent {
public:
    virtual ~IVzTabableComponent() = default;
    virtual int tabidx() const = 0;
    virtual void setTabidx(int index) = 0;
};

} // namespace client
