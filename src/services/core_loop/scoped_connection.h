#pragma once
// A connection to an object's signal that ends with its holder, so an object outliving the
// holder calls nothing. Qt Core only.

#include <QMetaObject>
#include <QObject>

namespace vfd {

class ScopedConnection {
 public:
  ScopedConnection() = default;
  ~ScopedConnection() { QObject::disconnect(connection_); }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection& operator=(QMetaObject::Connection connection) {
    QObject::disconnect(connection_);
    connection_ = connection;
    return *this;
  }

 private:
  QMetaObject::Connection connection_;
};

}  // namespace vfd
