// The control tree: ownership, lookup by name, common properties and the
// notification of changes.
#include "ui/control.h"

#include "ui/event_dispatcher.h"
#include "ui/form.h"
#include "util/text_case.h"

#include <algorithm>
#include <stdexcept>

namespace verdalis::ui {

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Control::~Control() = default;

Form* Control::form()
{
    // A control whose topmost ancestor is not a Form has no form.
    Control* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->kind_ == ControlKind::Form ? static_cast<Form*>(root) : nullptr;
}

void Control::setCaption(std::string caption)
{
    assign(caption_, std::move(caption), Property::Caption);
}

void Control::setVisible(bool visible)
{
    assign(visible_, visible, Property::Visible);
}

void Control::setEnabled(bool enabled)
{
    assign(enabled_, enabled, Property::Enabled);
}

void Control::setGeometry(const Geometry& geometry)
{
    assign(geometry_, geometry, Property::Geometry);
}

void Control::setLeft(int left)
{
    setGeometry({left, geometry_.top, geometry_.width, geometry_.height});
}

void Control::setTop(int top)
{
    setGeometry({geometry_.left, top, geometry_.width, geometry_.height});
}

void Control::setWidth(int width)
{
    setGeometry({geometry_.left, geometry_.top, width, geometry_.height});
}

void Control::setHeight(int height)
{
    setGeometry({geometry_.left, geometry_.top, geometry_.width, height});
}

void Control::setAnchors(Anchors anchors)
{
    // An anchor change is reported as a Geometry change.
    assign(anchors_, std::optional<Anchors>(anchors), Property::Geometry);
}

void Control::setHint(std::string hint)
{
    assign(hint_, std::move(hint), Property::Hint);
}

void Control::setShowHint(bool show)
{
    assign(showHint_, show, Property::Hint);
}

void Control::setPopupMenu(PopupMenu* menu)
{
    assign(popupMenu_, menu, Property::PopupMenu);
}

void Control::bringToFront()
{
    moveAmongSiblings(true);
}

void Control::sendToBack()
{
    moveAmongSiblings(false);
}

void Control::moveAmongSiblings(bool toFront)
{
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // adopt placed this control among its parent's children, so the search finds it.
    const auto self = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (toFront) {
        // Later children lie in front: with [a, b, c], bringing a to front gives [b, c, a];
        // sending c to back gives [c, a, b].
        std::rotate(self, self + 1, siblings.end());
    } else {
        std::rotate(siblings.begin(), self, self + 1);
    }
    changed(Property::ZOrder);
}

void Control::setFocus()
{
    // Outside a form, focus is not set and no change is reported.
    if (Form* owner = form()) {
        owner->setActiveControl(this);
        changed(Property::Focus);
    }
}

bool Control::reachable() const
{
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        const bool isForm = c->kind_ == ControlKind::Form;
        // Every ancestor must be enabled; visibility is ignored for forms only.
        if (!c->enabled_ || (!isForm && !c->visible_)) {
            return false;
        }
    }
    return true;
}

Control* Control::find(std::string_view name)
{
    // The name match ignores case, and this control is checked before its children, depth-first,
    // so the first match wins.
    if (equalsIgnoringCase(name_, name)) {
        return this;
    }
    for (const auto& child : children_) {
        if (Control* found = child->find(name)) {
            return found;
        }
    }
    return nullptr;
}

void Control::adopt(std::unique_ptr<Control> child)
{
    Control* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    // Names are unique case-insensitively across the whole tree from its root; unnamed controls
    // skip the check, and the tree is unchanged when it throws.
    if (!child->name_.empty() && root->find(child->name_) != nullptr) {
        throw std::logic_error("A control named " + child->name_ + " already exists in " + root->name_ + ".");
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    changed(Property::Children);
}

void Control::missingControl(std::string_view name) const
{
    throw std::logic_error(name_ + " holds no control " + std::string(name) + " of the kind asked for.");
}

ListenerId Control::addListener(Listener listener)
{
    // Ids rise per control and are never reused, so removing one id cannot remove a later
    // listener.
    const ListenerId id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Control::removeListener(ListenerId id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Control::changed(Property property)
{
    // Listeners of this control and of each ancestor hear the change, always with the changed
    // control, so a listener on a form hears all its controls.
    for (Control* c = this; c != nullptr; c = c->parent_) {
        // A listener may add or remove listeners while it is told.
        const auto listeners = c->listeners_;
        for (const auto& entry : listeners) {
            entry.second(*this, property);
        }
    }
}

bool Control::fireUserEvent(const Handler& handler)
{
    if (!handler) {
        // No handler counts as handled.
        return true;
    }
    Form* owner = form();
    if (owner != nullptr && owner->eventDispatcher() != nullptr) {
        // With a dispatcher its result is returned; without one the handler runs directly and any
        // exception reaches the caller.
        return owner->eventDispatcher()->run(handler);
    }
    handler();
    return true;
}

} // namespace verdalis::ui
