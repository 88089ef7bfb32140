#include "screens/control/GoToCombo.h"

#include "platform/SystemText.h"

#include <QVBoxLayout>

GoToCombo::GoToCombo(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), list_(new QListWidget(this))
{
    setObjectName("GoToCombo");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(list_, 1);
    QPalette p = list_->palette();
    p.setColor(QPalette::Base, QColor(0, 40, 64));
    p.setColor(QPalette::Text, Qt::white);
    list_->setPalette(p);
    list_->viewport()->setAutoFillBackground(true);
    list_->viewport()->setPalette(p);
}

void GoToCombo::SetNames(const std::vector<std::string>& names)
{
    list_->clear();
    for (const auto& name : names)
        list_->addItem(FromSystemText(name));
}
