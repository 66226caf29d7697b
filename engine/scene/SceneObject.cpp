/*
 * Implements the scene tree: activity, lookup, reparenting, sibling order and the transform chain.
 * A parent owns its children through shared pointers while a child points back with a raw parent_,
 * so moving a node means updating both sides. World values are not cached but computed by walking
 * up to the root on each call. Changes to children, flags or components bump the parent's version
 * for layouts, and changes to activity or parent end by having the engine refresh the subtree.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Engine.h"

#include <algorithm>

SceneObject::SceneObject(Engine &engine, std::string object_name)
    : name(std::move(object_name)), engine_(engine) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (active_self_ == active || destroyed_) {
        return;
    }
    active_self_ = active;
    // The flag counts as part of the parent's child list state, so the parent's version changes
    // and not this object's own.
    if (parent_) {
        parent_->MarkChildrenChanged();
    }
    engine_.RefreshTree(this);
}

bool SceneObject::IsActiveInHierarchy() const {
    // Ancestors are checked only for their own flag; live_ and destroyed_ are read from this
    // object alone.
    for (const SceneObject *o = this; o; o = o->parent_) {
        if (!o->active_self_) {
            return false;
        }
    }
    return live_ && !destroyed_;
}

SceneObject *SceneObject::Root() {
    SceneObject *o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return o;
}

SceneObject *SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

SceneObject *SceneObject::FindChild(const std::string &child_name) const {
    for (const auto &child : children_) {
        if (child->name == child_name) {
            return child.get();
        }
    }
    return nullptr;
}

SceneObject *SceneObject::FindDescendant(const std::string &descendant_name) const {
    // Each child's whole subtree is searched before the next child, so a match deep under the
    // first child wins over a direct child that comes later.
    for (const auto &child : children_) {
        if (child->name == descendant_name) {
            return child.get();
        }
        if (auto *found = child->FindDescendant(descendant_name)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::SetParent(SceneObject *new_parent, bool keep_world) {
    if (new_parent == parent_ || new_parent == this) {
        return;
    }
    for (SceneObject *a = new_parent; a; a = a->parent_) {
        if (a == this) {
            return; // would make a cycle
        }
    }
    // World values are read before detaching because they are computed through the old parent_.
    Vec3 world_position = WorldPosition();
    Vec3 world_scale = WorldScale();
    // Holds a reference across the detach, which takes the object out of the list that owns it.
    auto self = shared_from_this();
    engine_.DetachFromParentOrRoots(this);
    parent_ = new_parent;
    if (new_parent) {
        new_parent->children_.push_back(self);
        new_parent->MarkChildrenChanged();
        live_ = new_parent->live_;
        scene_index_ = new_parent->scene_index_;
    } else {
        engine_.AdoptRoot(self);
    }
    // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5. A parent scale
    // of 0 is divided as 1 to keep the result finite. SetWorldPosition needs parent_ to be the new
    // parent by now.
    if (keep_world) {
        Vec3 parent_scale = parent_ ? parent_->WorldScale() : Vec3{1, 1, 1};
        auto safe = [](float v) { return v == 0 ? 1.0f : v; };
        local_scale = {world_scale.x / safe(parent_scale.x), world_scale.y / safe(parent_scale.y),
                       world_scale.z / safe(parent_scale.z)};
        SetWorldPosition(world_position);
    }
    engine_.RefreshTree(this);
}

// A root is looked up among the engine's live roots, so a root of a scene still being built gets
// -1.
int SceneObject::SiblingIndex() const {
    const auto &siblings = parent_ ? parent_->children_ : engine_.Roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Does nothing for a root. The index counts positions after the object has been taken out and is
// clamped: moving A to 5 in A, B, C leaves B, C, clamps to 2 and gives B, C, A.
void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto &siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto &s) { return s.get() == this; });
    if (it == siblings.end()) {
        return;
    }
    auto self = *it;
    siblings.erase(it);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, self);
    parent_->MarkChildrenChanged();
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

Vec3 SceneObject::WorldScale() const {
    return parent_ ? local_scale.Scaled(parent_->WorldScale()) : local_scale;
}

// The offset is scaled by the parent's world scale, not by this object's own: a parent at 10 with
// scale 2 puts a child with local position 3 at 16.
Vec3 SceneObject::WorldPosition() const {
    if (!parent_) {
        return local_position;
    }
    return parent_->WorldPosition() + local_position.Scaled(parent_->WorldScale());
}

// Inverts WorldPosition: for a parent at 10 with scale 2, world 16 is stored as (16 - 10) / 2 = 3.
// An axis whose parent scale is 0 is divided by 1 instead.
void SceneObject::SetWorldPosition(Vec3 world) {
    if (!parent_) {
        local_position = world;
        return;
    }
    Vec3 origin = parent_->WorldPosition();
    Vec3 scale = parent_->WorldScale();
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    local_position = {(world.x - origin.x) / safe(scale.x), (world.y - origin.y) / safe(scale.y),
                      (world.z - origin.z) / safe(scale.z)};
}

void SceneObject::AttachComponent(const std::shared_ptr<Component> &component) {
    // The owner and the list entry are set before the engine is told, since creation hooks may run
    // during that call and look up their object or its components.
    component->owner_ = this;
    components_.push_back(component);
    if (parent_) {
        parent_->MarkChildrenChanged();
    }
    engine_.OnComponentAttached(this, component.get());
}
