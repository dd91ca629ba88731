// The main window's typed access to the login context and to the current record type.

#include <QLabel>
#include <QLineEdit>

#include "app/UTAMA2.h"
#include "ui_UTAMA2.h"

// Each call reads the current texts of the hidden controls; nothing is cached.
app::LoginContext TForm1::loginContext() const {
  const Ui::TForm1& u = *ui_;
  app::LoginContext c;
  c.user = u.Edit12->text();
  c.fullName = u.Label31->text();
  c.year = u.Label32->text();
  c.semester = u.Label36->text();
  c.lecturerId = u.Label33->text();
  c.position = u.Label38->text();
  // Label44 to Label49 hold b1 to b6 in that order; the six labels match the six entries of
  // c.thresholds, whose size bounds the loop.
  const QLabel* thresholds[] = {u.Label44, u.Label45, u.Label46, u.Label47, u.Label48, u.Label49};
  for (size_t i = 0; i < c.thresholds.size(); ++i) c.thresholds[i] = thresholds[i]->text();
  return c;
}

void TForm1::setLoginContext(const app::LoginContext& c) {
  Ui::TForm1& u = *ui_;
  u.Edit12->setText(c.user);
  u.Label31->setText(c.fullName);
  u.Label32->setText(c.year);
  u.Label36->setText(c.semester);
  u.Label33->setText(c.lecturerId);
  u.Label38->setText(c.position);
  QLabel* thresholds[] = {u.Label44, u.Label45, u.Label46, u.Label47, u.Label48, u.Label49};
  for (size_t i = 0; i < c.thresholds.size(); ++i) thresholds[i]->setText(c.thresholds[i]);
}

// The record type is kept as plain text in the hidden Edit13, with no check of its value.
QString TForm1::currentRecordType() const { return ui_->Edit13->text(); }

void TForm1::setCurrentRecordType(const QString& type) { ui_->Edit13->setText(type); }
