#pragma once
// The one way a window makes a control that has a given name: the name
// becomes the control's objectName, so that tests find it with findChild.
#include <QLatin1String>
#include <QObject>

template <class Object>
Object* Named(Object* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}
