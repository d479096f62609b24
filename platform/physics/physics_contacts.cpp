// PhysicsWorld contacts: which collider pairs touch after a step, and the enter, stay and exit
// callbacks that follow from it.
//
// After each step the touching pairs are read from Bullet's contact manifolds and compared with the
// pairs of the step before (both sorted by key): a new pair enters, a kept one stays, a missing one
// exits. The callbacks are delivered after the bookkeeping is done, through weak references, so a
// callback may destroy anything (its own object included) or even step the simulation again.

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component_calls.h"
#include "platform/scene/game_object.h"

namespace Engine {

using BulletMath::FromBullet;

namespace {

/// Solid surfaces closer than this count as touching (triggers need a true overlap).
constexpr float kContactOffset = 0.01f;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return std::uint64_t{a} << 32 | b;
}

}  // namespace

struct PhysicsWorld::TouchPoint {
  std::uint64_t key;
  Collider* a;  // the collider with the smaller serial
  Collider* b;
  bool trigger;
  Vector3 point;
  Vector3 normal;  // from b towards a
  float separation;
  float impulse;
};

struct PhysicsWorld::ContactEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind;
  bool trigger;
  std::uint64_t key;
  Ref<Collider> a;
  Ref<Collider> b;
  bool enteredA = false;  // exits: whether each side was told of the entry
  bool enteredB = false;
  bool quiet = false;     // a stay that is not delivered
  std::size_t first = 0;  // the pair's points in the point list
  std::size_t count = 0;
  Vector3 impulseOnA{0.0f};
  Vector3 velocityA{0.0f};
  Vector3 velocityB{0.0f};
};

Collider* PhysicsWorld::ColliderOf(const PhysicsProxy& proxy, int childIndex) {
  if (!proxy.isBody) return proxy.collider;
  const std::vector<Collider*>& solids = proxy.body->_state->solids;
  if (solids.size() == 1) return solids[0];
  return childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size()
             ? solids[static_cast<std::size_t>(childIndex)]
             : nullptr;
}

bool PhysicsWorld::IsAwake(const Collider& c) {
  Rigidbody* body = c.AttachedRigidbody();
  return body != nullptr && body->_state->body->isActive();
}

Vector3 PhysicsWorld::ContactVelocity(const Collider& c) {
  Rigidbody* body = c.AttachedRigidbody();
  if (body == nullptr) return Vector3(0.0f);
  const RigidbodyState& s = *body->_state;
  return body->_isKinematic ? FromBullet(s.body->getLinearVelocity()) : s.velocityBeforeStep;
}

void PhysicsWorld::DispatchContacts() {
  std::vector<TouchPoint> touches;
  const int manifolds = _dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *_dispatcher->getManifoldByIndexInternal(i);
    const int count = m.getNumContacts();
    if (count == 0) continue;
    const PhysicsProxy& proxy0 = PhysicsAccess::Proxy(*m.getBody0());
    const PhysicsProxy& proxy1 = PhysicsAccess::Proxy(*m.getBody1());
    const bool trigger = proxy0.trigger || proxy1.trigger;
    const float threshold = trigger ? 0.0f : kContactOffset;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m.getContactPoint(j);
      if (p.getDistance() > threshold) continue;
      Collider* c0 = ColliderOf(proxy0, p.m_index0);
      Collider* c1 = ColliderOf(proxy1, p.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
      // Bullet's normal points from body 1 towards body 0.
      Vector3 normal = FromBullet(p.m_normalWorldOnB);
      Vector3 point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      std::uint32_t s0 = c0->_state->serial, s1 = c1->_state->serial;
      if (s0 < s1)
        touches.push_back(
            {PairKey(s0, s1), c0, c1, trigger, point, normal, p.getDistance(), p.m_appliedImpulse});
      else
        touches.push_back(
            {PairKey(s1, s0), c1, c0, trigger, point, -normal, p.getDistance(), p.m_appliedImpulse});
    }
  }
  std::stable_sort(touches.begin(), touches.end(),
                   [](const TouchPoint& x, const TouchPoint& y) { return x.key < y.key; });

  std::vector<ContactEvent> events;
  std::vector<TouchPoint> points;
  std::vector<Pair> next;
  next.reserve(_pairs.size() + 4);
  auto exit = [&](const Pair& p) {
    ContactEvent e{ContactEvent::Kind::Exit, p.trigger, p.key, p.a, p.b, p.enteredA, p.enteredB};
    if (p.a && p.b) {
      e.velocityA = ContactVelocity(*p.a);
      e.velocityB = ContactVelocity(*p.b);
    }
    events.push_back(std::move(e));
  };
  std::size_t old = 0;
  for (std::size_t i = 0; i < touches.size();) {
    const TouchPoint& first = touches[i];
    std::size_t end = i;
    while (end < touches.size() && touches[end].key == first.key) ++end;
    while (old < _pairs.size() && _pairs[old].key < first.key) exit(_pairs[old++]);
    Pair pair{first.key, first.a, first.b, first.trigger};
    bool kept = false;
    if (old < _pairs.size() && _pairs[old].key == first.key) {
      kept = _pairs[old].trigger == first.trigger;
      if (kept)
        pair = _pairs[old];
      else
        exit(_pairs[old]);  // a collider turned trigger or back: a new contact
      ++old;
    }
    ContactEvent e{kept ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter, first.trigger, first.key,
                   first.a, first.b};
    // A pair at rest (nothing awake on either side) is kept but not reported every step.
    e.quiet = kept && !IsAwake(*first.a) && !IsAwake(*first.b);
    if (!first.trigger) {
      e.first = points.size();
      for (std::size_t k = i; k < end; ++k) {
        points.push_back(touches[k]);
        e.impulseOnA += touches[k].normal * touches[k].impulse;
      }
      e.count = end - i;
      e.velocityA = ContactVelocity(*first.a);
      e.velocityB = ContactVelocity(*first.b);
    }
    events.push_back(std::move(e));
    next.push_back(std::move(pair));
    i = end;
  }
  while (old < _pairs.size()) exit(_pairs[old++]);
  _pairs.swap(next);
  Deliver(events, points);
}

void PhysicsWorld::EndPairsOf(std::uint32_t serial) {
  std::vector<ContactEvent> events;
  for (const Pair& p : _pairs)
    if ((p.key >> 32) == serial || (p.key & 0xFFFFFFFFu) == serial)
      events.push_back({ContactEvent::Kind::Exit, p.trigger, p.key, p.a, p.b, p.enteredA, p.enteredB});
  if (events.empty()) return;
  std::erase_if(_pairs,
                [&](const Pair& p) { return (p.key >> 32) == serial || (p.key & 0xFFFFFFFFu) == serial; });
  Deliver(events, {});
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events, const std::vector<TouchPoint>& points) {
  if (_shuttingDown) return;
  Collision collision;
  for (const ContactEvent& e : events) {
    if (e.quiet) continue;
    for (bool selfIsA : {true, false}) {
      const Ref<Collider>& selfRef = selfIsA ? e.a : e.b;
      const Ref<Collider>& otherRef = selfIsA ? e.b : e.a;
      if (!selfRef || !otherRef) continue;
      if (e.kind == ContactEvent::Kind::Exit) {
        if (!(selfIsA ? e.enteredA : e.enteredB)) continue;
      } else {
        // An earlier callback may have ended the pair (a collider left the world): then nothing more.
        Pair* pair = FindPair(e.key);
        if (pair == nullptr) continue;
        if (e.kind == ContactEvent::Kind::Enter) (selfIsA ? pair->enteredA : pair->enteredB) = true;
      }
      Collider& self = *selfRef;
      Rigidbody* body = self.AttachedRigidbody();
      // The collider's object, then its body's object when that is another one.
      Ref<GameObject> targets[2] = {
          Ref<GameObject>(&self.gameObject()),
          Ref<GameObject>(body != nullptr && &body->gameObject() != &self.gameObject() ? &body->gameObject()
                                                                                       : nullptr)};
      if (!e.trigger) {
        Collider& other = *otherRef;
        collision.collider = &other;
        collision.rigidbody = other.AttachedRigidbody();
        collision.gameObject = &other.gameObject();
        collision.transform = &other.transform();
        collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        collision.impulse = selfIsA ? e.impulseOnA : -e.impulseOnA;
        collision.contacts.clear();
        for (std::size_t k = e.first; k < e.first + e.count; ++k) {
          const TouchPoint& p = points[k];
          collision.contacts.push_back(
              {p.point, selfIsA ? p.normal : -p.normal, p.separation, &self, &other});
        }
      }
      for (const Ref<GameObject>& target : targets) {
        // Each call may destroy either side.
        if (!target || !selfRef || !otherRef) continue;
        GameObject& object = *target;
        Collider& other = *otherRef;
        switch (e.kind) {
          case ContactEvent::Kind::Enter:
            if (e.trigger)
              ComponentCalls::TriggerEnter(object, other);
            else
              ComponentCalls::CollisionEnter(object, collision);
            break;
          case ContactEvent::Kind::Stay:
            if (e.trigger)
              ComponentCalls::TriggerStay(object, other);
            else
              ComponentCalls::CollisionStay(object, collision);
            break;
          case ContactEvent::Kind::Exit:
            if (e.trigger)
              ComponentCalls::TriggerExit(object, other);
            else
              ComponentCalls::CollisionExit(object, collision);
            break;
        }
      }
    }
  }
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) {
  auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                             [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

}  // namespace Engine
