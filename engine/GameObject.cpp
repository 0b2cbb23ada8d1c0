/*
 * Owns the scene's objects in one list and drives the lifecycle callbacks of their components.
 * Create adds an object to that list and Destroy tears a subtree down, children before parents.
 * Whether a component is live depends on its own enabled flag and on the active flags of its
 * object and all ancestors. SetActive and SetEnabled change one of these inputs and then call
 * RefreshLiveState, which compares the result with live_ and fires OnEnable or OnDisable on a
 * difference.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/World.h"

namespace engine {
namespace {
// Function-local statics are built on first use, so code running during static initialization
// elsewhere can already create objects.
std::vector<std::unique_ptr<GameObject>>& Objects() {
    static std::vector<std::unique_ptr<GameObject>> objects;
    return objects;
}
std::vector<GameObject*>& RootList() {
    static std::vector<GameObject*> roots;
    return roots;
}
}  // namespace

GameObject::GameObject(const std::string& objectName) : name(objectName) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Objects().push_back(std::unique_ptr<GameObject>(new GameObject(name)));
    GameObject* go = Objects().back().get();
    RootList().push_back(go);
    if (parent) go->transform_.SetParent(&parent->transform_, false);
    return go;
}

void GameObject::Destroy(GameObject* object) {
    if (!object) return;
    // Children first, from a copy: destroying unlinks them from this list.
    std::vector<Transform*> kids = object->transform_.children();
    for (Transform* child : kids) Destroy(child->gameObject());
    for (auto& c : object->components_) {
        // OnDisable runs only for a live component, so it stays paired with OnEnable; OnDestroy
        // runs either way.
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        c->OnDestroy();
        World::StopRoutines(c.get());
        World::Unregister(c.get());
    }
    object->transform_.DetachFromParent();
    auto& roots = RootList();
    roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    auto& objects = Objects();
    auto it = std::find_if(objects.begin(), objects.end(), [&](auto& p) { return p.get() == object; });
    // Frees the object and its components, so it has to come last; pointers to them dangle from
    // here on.
    if (it != objects.end()) objects.erase(it);
}

GameObject* GameObject::Find(const std::string& path) {
    // "A/B/C" splits into root name "A" and child path "B/C"; without a slash rest stays empty and
    // the root itself is the result.
    std::string head = path, rest;
    size_t slash = path.find('/');
    if (slash != std::string::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (GameObject* root : RootList()) {
        if (root->name != head) continue;
        if (rest.empty()) return root;
        // Roots may share a name, so a failed search below one goes on to the next.
        if (GameObject* found = root->FindChild(rest)) return found;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    for (auto& o : Objects())
        if (o->tag == tag && o->activeInHierarchy()) found.push_back(o.get());
    return found;
}

const std::vector<GameObject*>& GameObject::Roots() { return RootList(); }

GameObject* GameObject::parent() const {
    return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshLiveState();
}

GameObject* GameObject::FindChild(const std::string& path) const {
    Transform* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set and the component listed before Awake, so Awake can already use transform()
    // and find itself through GetComponent.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Register(c);
    c->awoken_ = true;
    c->Awake();
    // Awake may have toggled SetEnabled and so already gone live through RefreshLiveState; the
    // live_ test prevents a second OnEnable.
    if (c->enabled_ && activeInHierarchy() && !c->live_) {
        c->live_ = true;
        c->OnEnable();
    }
}

void GameObject::RefreshLiveState() {
    bool active = activeInHierarchy();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        bool shouldLive = active && c->enabled_;
        if (shouldLive && !c->live_) {
            // Set before the callback, so a nested RefreshLiveState started from OnEnable does not
            // call it again.
            c->live_ = true;
            c->OnEnable();
        } else if (!shouldLive && c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
    }
    // Each child works out its own activity, so one switched off by its own flag stays off when
    // the parent comes back.
    for (size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->gameObject()->RefreshLiveState();
}

Transform* Component::transform() const { return gameObject_ ? &gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) gameObject_->RefreshLiveState();
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

}  // namespace engine
