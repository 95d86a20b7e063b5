/*
 * Swaps an intact model for a set of physical pieces when something enters its trigger, and puts
 * everything back on recycling. The break gathers the children of piecesPartent, records their
 * resting poses and pushes them away from the collider that entered. The recycle reads those
 * records to stop the pieces and return them to their places. Bodies, boxes and poses are kept in
 * parallel lists, where one index means one piece.
 */
#include "game/World/BrokenProxy.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Framework/Util.h"
#include "game/Meta/SoundMgr.h"

namespace hexgame {

void BrokenProxy::Fields(hex::FieldVisitor& v) {
    InteractiveObjProxy::Fields(v);
    v("OriObj", OriObj);
    v("piecesPartent", piecesPartent);
    // Runtime lists, named so that a copy of a broken object points at its own fragments.
    v("pieces", pieces);
    v("rigidbodies", rigidbodies);
    v("boxColliders", boxColliders);
}

void BrokenProxy::ExtentAwake() {
    // A missing reference is only logged; later steps check each pointer again and do what they
    // can with the rest.
    if (!OriObj || !piecesPartent) hex::Log::Error("{}碎片代理的碎片或者原始物体为空", gameObject().name());
    ShowIntact(true);
}

void BrokenProxy::ShowIntact(bool intact) {
    if (hex::Transform* model = OriObj.Get()) model->gameObject().SetActive(intact);
    if (hex::Transform* parent = piecesPartent.Get()) parent->gameObject().SetActive(!intact);
}

void BrokenProxy::AddrigiAndCollider() {
    // The lists are emptied first, so a repeated break does not append the pieces twice. Without a
    // parent they stay empty and nothing is thrown.
    pieces.clear();
    posList.clear();
    AngleList.clear();
    rigidbodies.clear();
    boxColliders.clear();
    restRotations_.clear();
    hex::Transform* parent = piecesPartent.Get();
    if (parent == nullptr) return;
    for (hex::Transform* piece : parent->children()) {
        auto* body = Util::AddMissingComponent<hex::Rigidbody>(piece->gameObject());
        body->SetUseGravity(true);
        body->Sleep();
        auto* box = Util::AddMissingComponent<hex::BoxCollider>(piece->gameObject());
        box->SetEnabled(false);
        pieces.emplace_back(piece);
        rigidbodies.emplace_back(body);
        boxColliders.emplace_back(box);
        posList.push_back(piece->localPosition());
        AngleList.push_back(piece->localEulerAngles());
        // The reset uses this rotation rather than the Euler angles, which avoids a conversion on
        // the way back.
        restRotations_.push_back(piece->localRotation());
    }
}

void BrokenProxy::ExtentTriggerEnter(hex::Collider& other) {
    SeveringRelationship(true);
    // The poses must be recorded before any force acts, or the reset would return the pieces to
    // displaced positions.
    AddrigiAndCollider();
    ShowIntact(false);
    SoundMgr::Cue(SoundMgr::Sound::Smash);
    // With the trigger off, another entry cannot start a second break and record scattered pieces
    // as resting ones.
    if (hex::BoxCollider* trigger = selfBoxTrigger.Get()) trigger->SetEnabled(false);
    const glm::vec3 centre = other.transform().position();
    for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
        hex::Rigidbody* body = rigidbodies[i].Get();
        hex::BoxCollider* box = boxColliders[i].Get();
        if (body == nullptr || box == nullptr) continue;
        // Forces do not move a kinematic body, so this has to precede the explosion; a recycle
        // leaves the bodies kinematic.
        body->SetIsKinematic(false);
        box->SetEnabled(true);
        body->AddExplosionForce(kExplosionForce, centre, kExplosionRadius, kUpwardsModifier);
    }
}

std::size_t BrokenProxy::RecordedCount() const {
    // The lists come from AddrigiAndCollider; a template that names some of them must not make
    // a reset read past the others.
    return std::min(
        {pieces.size(), posList.size(), rigidbodies.size(), boxColliders.size(), restRotations_.size()});
}

void BrokenProxy::ExtendRecycle() {
    // The shortest list sets the limit: five pieces with no recorded positions give 0, and the
    // loop is skipped.
    const std::size_t count = RecordedCount();
    for (std::size_t i = 0; i < count; ++i) {
        hex::Transform* piece = pieces[i].Get();
        hex::Rigidbody* body = rigidbodies[i].Get();
        hex::BoxCollider* box = boxColliders[i].Get();
        if (body != nullptr) {
            // The motion is cleared before the body turns kinematic and its pose is restored, so
            // no speed from the last break carries over.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
            body->SetAngularDrag(kRestAngularDrag);
            body->Sleep();
            body->SetIsKinematic(true);
        }
        if (box != nullptr) box->SetEnabled(false);
        if (piece != nullptr) {
            piece->SetLocalPosition(posList[i]);
            piece->SetLocalRotation(restRotations_[i]);
        }
    }
    ShowIntact(true);
    // The trigger comes back last, once the pieces are in place and the object can be broken
    // again.
    if (hex::BoxCollider* trigger = selfBoxTrigger.Get()) trigger->SetEnabled(true);
}

}  // namespace hexgame
