/*
 * Stores each object's attributes in a map and sends every set through store(), which normalises
 * the value, skips a state set that changes nothing, runs after_change, tells the back end and
 * then fires matching notifications unless the set is quiet. A notification either calls its hook
 * or queues its return ID with the application. window() and application() walk parent_ upward,
 * and for_each walks the owned children and parts downward.
 */
#include "platform/gui/object.h"

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace tivaro::gui {

Object::Object()
{
    // Stored quietly with init; since get() reads an absent attribute as 0, objects would
    // otherwise start hidden.
    init(Attr::Visible, 1);
}

Object::~Object() = default;

const Value& Object::get(Attr attr) const
{
    // One shared integer 0 stands for every absent attribute, so the typed shortcuts read unset
    // flags as off.
    static const Value none{std::int64_t{0}};
    auto it = attributes_.find(attr);
    return it == attributes_.end() ? none : it->second;
}

Value Object::take(Attr attr)
{
    auto it = attributes_.find(attr);
    return it == attributes_.end() ? Value{} : std::move(it->second);
}

Value Object::normalise(Attr /*attr*/, Value value) const
{
    return value;
}

bool Object::set(Attr attr, Value value, SetMode mode)
{
    return store(attr, std::move(value), mode == SetMode::Quiet ? Origin::ProgramQuiet : Origin::Program);
}

bool Object::user_set(Attr attr, Value value)
{
    return store(attr, std::move(value), Origin::User);
}

bool Object::store(Attr attr, Value value, Origin origin)
{
    // Normalising first lets the equality check see the clamped value, so a set that clamps to the
    // current value returns false and notifies nothing.
    value = normalise(attr, std::move(value));
    auto it = attributes_.find(attr);
    const bool event = is_event_attribute(attr);
    if (!event && it != attributes_.end() && it->second == value)
        return false;
    if (it == attributes_.end())
        it = attributes_.emplace(attr, std::move(value)).first;
    else
        it->second = std::move(value);

    // after_change runs first so that dependent state is right when the back end and the hooks
    // look; announce runs even for quiet sets, so the widget still updates.
    after_change(attr, origin);
    announce(attr, origin);
    if (origin != Origin::ProgramQuiet) {
        // A copy: a hook may set this attribute again while we walk.
        const Value fired = it->second;
        fire(attr, fired);
    }
    return true;
}

void Object::announce(Attr attr, Origin origin)
{
    if (Application* app = application())
        app->back_end().attribute_changed(*this, attr, origin);
}

void Object::fire(Attr attr, const Value& value)
{
    // Index loop: a hook may add notifications while they fire.
    for (std::size_t i = 0; i < notifications_.size(); ++i) {
        const Notification& n = notifications_[i];
        if (n.attr != attr || !n.trigger.matches(value))
            continue;
        if (n.hook) {
            // The hook is copied out because it may add notifications, and a push_back that
            // reallocates the vector would leave n dangling.
            NotifyHook hook = n.hook;
            hook(value);
        } else if (Application* app = application()) {
            app->push_return_id(n.id);
        }
    }
}

void Object::notify(Attr attr, Trigger trigger, ReturnId id)
{
    notifications_.push_back({attr, std::move(trigger), id, {}});
}

void Object::notify(Attr attr, Trigger trigger, NotifyHook hook)
{
    notifications_.push_back({attr, std::move(trigger), ReturnIdNone, std::move(hook)});
}

void Object::set_fixed_size(int width, int height)
{
    set(Attr::FixWidth, width);
    set(Attr::FixHeight, height);
}

bool Object::effectively_disabled() const
{
    for (const Object* o = this; o; o = o->parent_) {
        if (o->disabled())
            return true;
    }
    return false;
}

bool Object::usable() const
{
    for (const Object* o = this; o; o = o->parent_) {
        if (o->disabled() || !o->visible())
            return false;
    }
    const Window* w = window();
    return w && w->is_open();
}

Window* Object::window()
{
    for (Object* o = this; o; o = o->parent_) {
        // The nearest window is returned, counting the object itself.
        if (o->kind() == ObjectKind::Window || o->kind() == ObjectKind::AboutWindow)
            return static_cast<Window*>(o);
    }
    return nullptr;
}

const Window* Object::window() const
{
    return const_cast<Object*>(this)->window();
}

Application* Object::application()
{
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    // Only the root is checked: a subtree not yet adopted into an application gives null, and its
    // notifications then queue no return IDs.
    return o->kind() == ObjectKind::Application ? static_cast<Application*>(o) : nullptr;
}

const Application* Object::application() const
{
    return const_cast<Object*>(this)->application();
}

void Object::for_each(const std::function<void(Object&)>& visit)
{
    // Pre-order: the object, then each child's subtree, then each part's.
    visit(*this);
    for (auto& child : children_)
        child->for_each(visit);
    for (auto& part : parts_)
        part->for_each(visit);
}

Object* Object::adopt(std::unique_ptr<Object> child)
{
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

Object* Object::attach(std::unique_ptr<Object> part)
{
    part->parent_ = this;
    parts_.push_back(std::move(part));
    return parts_.back().get();
}

}  // namespace tivaro::gui
