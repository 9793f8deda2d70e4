#pragma once
// The component base: an owner owns its components and destroys them with itself; each
// component can be told when a sibling goes away (Notification), and carries the loading
// and designing states that components consult while their owner is being built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TComponentStateFlag : unsigned {
  csLoading = 1u << 0,    // the owner's window description is being read
  csDesigning = 1u << 1,  // the component sits in a form designer (never at run time)
};

enum class TOperation { opInsert, opRemove };
using enum TOperation;

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner) : FOwner(AOwner) {}
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)).get(); }

  bool HasState(TComponentStateFlag flag) const { return (FComponentState & flag) != 0; }
  void SetDesigning(bool designing);

  // Creates a component owned by `owner`; the owner destroys it with itself.
  template <typename T, typename... Args>
  static T& Create(TComponent& owner, Args&&... args) {
    auto component = std::make_unique<T>(&owner, std::forward<Args>(args)...);
    T& result = *component;
    owner.InsertComponent(std::move(component));
    return result;
  }

  // Links this component and `AComponent` so that whichever is destroyed first tells the
  // other (Notification with opRemove), whoever owns them; an owner tells its own components
  // anyway, this is for references across owners.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Destroys one owned component now, telling the others first.
  void DestroyComponent(TComponent& component);
  // Destroys every owned component, last first.
  void DestroyComponents();

  // Marks this component and its owned ones as being loaded; EndLoading clears the state
  // and calls Loaded on each, in creation order.
  void BeginLoading();
  void EndLoading();

protected:
  virtual void Loaded() { FComponentState &= ~csLoading; }
  virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
  void InsertComponent(std::unique_ptr<TComponent> component);
  void NotifyAll(TComponent* component, TOperation operation);

  TComponent* FOwner;
  std::string FName;
  unsigned FComponentState = 0;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  // The components that asked to hear of this one's end, and those this one asked.
  std::vector<TComponent*> FFreeNotifies;
};

// Destroys an owned component when the scope ends, on every path out of it.
class TComponentScope {
public:
  explicit TComponentScope(TComponent& component) : FComponent(&component) {}
  ~TComponentScope() {
    if (FComponent && FComponent->Owner()) FComponent->Owner()->DestroyComponent(*FComponent);
  }
  TComponentScope(const TComponentScope&) = delete;
  TComponentScope& operator=(const TComponentScope&) = delete;

private:
  TComponent* FComponent;
};
