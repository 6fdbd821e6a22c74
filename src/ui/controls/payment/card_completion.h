#pragma once

// The one completion of an approved guest card charge. The signature's done
// and the idle return may both try to record it; a second caller while one
// runs waits for the running one's answer instead of recording the
// transaction again (a second record would duplicate it).

#include <QObject>

#include <QCoroTask>

#include <functional>
#include <string>

namespace kelth {

class CardCompletion : public QObject {
  Q_OBJECT

 public:
  using Step = std::function<QCoro::Task<bool>(std::string signature)>;

  explicit CardCompletion(QObject* parent = nullptr) : QObject(parent) {}

  // Runs `step` unless one runs already; false without a step. A failure of
  // the step reaches its caller and answers false to the waiting ones.
  QCoro::Task<bool> complete(const Step& step, std::string signature);
  bool running() const { return m_running; }

 Q_SIGNALS:
  void completed(bool done);

 private:
  bool m_running = false;
};

}  // namespace kelth
