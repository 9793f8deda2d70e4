/*
 * Keeps a tree of owned components and tells them of each other's coming and going. An owned one
 * leaves through DestroyComponent, which takes it off the list, notifies the owner and the rest,
 * and only then deletes it. References across owners go through FFreeNotifies, which both ends of
 * a link hold, so whichever dies first can find the other.
 */
#include "base/Component.h"

#include <algorithm>

TComponent::~TComponent() {
  // Tell the components that asked; whatever they hold of this one is going now.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // The link is cut at both ends before the call, so the other's destructor cannot come back to
    // this one.
    auto& theirs = other->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  // The derived part is gone by now: the owner's own notifications end in the empty base
  // Notification, while its components still hear of each other.
  DestroyComponents();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  auto& theirs = AComponent->FFreeNotifies;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::SetDesigning(bool designing) {
  if (designing)
    FComponentState |= csDesigning;
  else
    FComponentState &= ~csDesigning;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  TComponent* inserted = component.get();
  FComponents.push_back(std::move(component));
  // A component created between BeginLoading and EndLoading joins the loading before anyone hears
  // of it.
  if (HasState(csLoading)) inserted->FComponentState |= csLoading;
  NotifyAll(inserted, opInsert);
}

void TComponent::NotifyAll(TComponent* component, TOperation operation) {
  Notification(component, operation);
  // A handler may destroy components; walk a snapshot and skip the ones gone meanwhile.
  std::vector<TComponent*> others;
  for (auto& owned : FComponents) others.push_back(owned.get());
  for (TComponent* other : others) {
    if (other == component) continue;
    // Only the pointer is compared, since the component may already be deleted.
    const bool stillOwned =
        std::any_of(FComponents.begin(), FComponents.end(), [other](const auto& c) { return c.get() == other; });
    if (stillOwned) other->Notification(component, operation);
  }
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::DestroyComponent(TComponent& component) {
  auto found =
      std::find_if(FComponents.begin(), FComponents.end(), [&](const auto& c) { return c.get() == &component; });
  if (found == FComponents.end()) return;
  // Held here so that handlers get a live object that the list no longer contains.
  std::unique_ptr<TComponent> doomed = std::move(*found);
  FComponents.erase(found);
  NotifyAll(doomed.get(), opRemove);
  doomed.reset();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) DestroyComponent(*FComponents.back());
}

void TComponent::BeginLoading() {
  FComponentState |= csLoading;
  for (auto& owned : FComponents) owned->FComponentState |= csLoading;
}

void TComponent::EndLoading() {
  std::vector<TComponent*> loaded;
  for (auto& owned : FComponents) loaded.push_back(owned.get());
  for (TComponent* component : loaded) component->Loaded();
  Loaded();
}
