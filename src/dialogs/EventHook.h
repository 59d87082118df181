#pragma once
// One concern's handling of another object's events, kept next to the code it
// serves instead of in one large eventFilter per window. The hook belongs to
// the watched object. Hooks on one object are asked in the reverse order of
// their installation; a handler returns true when it has used the event up.
#include <QObject>
#include <functional>
#include <utility>

class EventHook final : public QObject {
 public:
  EventHook(QObject* watched, std::function<bool(QEvent*)> handler) : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

inline void OnEvents(QObject* watched, std::function<bool(QEvent*)> handler) {
  new EventHook(watched, std::move(handler));  // owned by watched
}
