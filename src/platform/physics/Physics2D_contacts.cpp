// Physics2D: delivering the begin-contacts buffered during a step.
#include <exception>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsBody.h"

namespace {
// Both deliver methods ask this on entry and again before each callback, since a callback can
// disable the collider or queue its object for destruction.
bool canReceive(const Collider2D* c) {
    const GameObject* g = c->gameObject();
    return c->isInWorld() && c->isActiveAndEnabled() && !g->isDestroyQueued();
}

void addBehaviours(GameObject* g, std::vector<Behaviour*>& out) {
    for (auto& c : g->allComponents())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
}
}  // namespace

void Physics2D::dispatchContacts() {
    if (pending.empty()) return;
    // After the swap, contacts added to pending by a callback cannot disturb this loop; they wait
    // for the next dispatch. Clearing dispatching at the end leaves an empty buffer for the next
    // swap.
    dispatching.swap(pending);
    for (PendingContact& p : dispatching) {
        // Earlier callbacks may have switched either side off; re-check before each delivery.
        if (Collider2D* a = p.a.get(); a && p.b.get()) {
            // The two sides get opposite normals: for a stored normal of (0, 1), a receives (0,
            // -1) and b receives (0, 1).
            if (p.trigger) deliverTrigger(a, p.b.get());
            else deliverCollision(a, p.b.get(), p.point, -p.normal);
        }
        if (Collider2D* b = p.b.get(); b && p.a.get()) {
            if (p.trigger) deliverTrigger(b, p.a.get());
            else deliverCollision(b, p.a.get(), p.point, p.normal);
        }
    }
    dispatching.clear();
}

// Refills the shared receivers list, with the collider's own object first and the body's object
// after it. When both are the same object it is added once, so no behaviour is called twice.
void Physics2D::collectReceivers(Collider2D* self) {
    receivers.clear();
    addBehaviours(self->gameObject(), receivers);
    // A collider on a child of its Rigidbody2D also reports to the body's object.
    if (PhysicsBody* e = self->entry; e && e->rigidbody && e->object != self->gameObject())
        addBehaviours(e->object, receivers);
}

void Physics2D::deliverCollision(Collider2D* self, Collider2D* other, Vector2 point, Vector2 normal) {
    if (!canReceive(self)) return;
    Collision2D collision{other, other->gameObject(), point, normal};
    collectReceivers(self);
    Weak<Collider2D> selfAlive(self);
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        Behaviour* b = receivers[i];
        // The weak reference is tested first, so canReceive is not called on a collider that an
        // earlier callback destroyed.
        if (!selfAlive || !canReceive(self)) return;
        if (b->isActiveAndEnabled()) Log::guarded("onCollisionEnter2D", [&] { b->onCollisionEnter2D(collision); });
    }
}

void Physics2D::deliverTrigger(Collider2D* self, Collider2D* other) {
    if (!canReceive(self)) return;
    collectReceivers(self);
    Weak<Collider2D> selfAlive(self);
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        Behaviour* b = receivers[i];
        if (!selfAlive || !canReceive(self)) return;
        // Checked per behaviour at the moment of delivery, so one that an earlier receiver
        // switched off is skipped.
        if (b->isActiveAndEnabled()) Log::guarded("onTriggerEnter2D", [&] { b->onTriggerEnter2D(other); });
    }
}
