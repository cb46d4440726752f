#pragma once
// A window's field by its object name, as the tests reach the fields a window keeps private.
#include <QObject>
#include <memory>
#include <stdexcept>
#include <string>

inline const QObject* AsObject(const QObject* o)
{
    return o;
}
inline const QObject* AsObject(const QObject& o)
{
    return &o;
}
template <class W> const QObject* AsObject(const std::unique_ptr<W>& o)
{
    return o.get();
}

// Throws (failing the test) when the window has no such child.
template <class T, class W> T* Child(const W& window, const char* name)
{
    T* child = AsObject(window)->template findChild<T*>(name);
    if (!child)
        throw std::logic_error(std::string("no child ") + name);
    return child;
}
