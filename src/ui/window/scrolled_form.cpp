#include "ui/window/scrolled_form.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/widgets/screen_room.h"

namespace vfd {

bool ScrollWhereTooSmall(QWidget& window, QWidget& statusBar, QSize form) {
  const QSize room = RoomOnScreen(window);
  if (form.width() <= room.width() && form.height() <= room.height()) return false;

  // Everything but the status bar goes into the scrolled area, at its place.
  auto* content = new QWidget;
  content->setObjectName("FormContent");
  content->setFixedSize(form.width(), statusBar.y());
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == &statusBar) continue;
    const bool hidden = child->isHidden();
    child->setParent(content);
    child->setHidden(hidden);
  }
  auto* scroll = new QScrollArea(&window);
  scroll->setObjectName("FormScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);

  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(scroll, 1);
  statusBar.setFixedHeight(statusBar.height());
  layout->addWidget(&statusBar);

  // At most the whole form with the scroll bars beside it; at least room for a few controls.
  const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  window.setMinimumSize(form / 4);
  window.setMaximumSize(form + QSize(bar, bar));
  // A scroll bar one way takes room the other way: the window grows by it where it can.
  QSize wanted = form;
  if (form.height() > room.height()) wanted.rwidth() += bar;
  if (form.width() > room.width()) wanted.rheight() += bar;
  window.resize(wanted.boundedTo(room));
  return true;
}

}  // namespace vfd
