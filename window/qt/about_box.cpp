/*
 * Builds a modal, fixed-size dialog entirely in its constructor: a picture at the left, three
 * lines of text beside it and a default button whose click accepts the dialog. The widgets are
 * children of the dialog, which deletes them with itself.
 */
#include "window/qt/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "window/qt/pictures.h"
#include "res/button_pictures.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Pelk 정보"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);

  auto* icon = new QLabel(this);
  icon->setPixmap(RenderPicture(IDI_ABOUT, devicePixelRatioF()));
  auto* name = new QLabel(QStringLiteral("Pelk 버전 " PELK_VERSION), this);
  auto* line = new QLabel(QStringLiteral("PC 부품 최저가 견적 프로그램"), this);
  auto* licence = new QLabel(QStringLiteral("© Pelk contributors · MIT 라이선스"), this);
  licence->setObjectName(QStringLiteral("aboutLicence"));
  auto* ok = new QPushButton(QStringLiteral("확인"), this);
  ok->setDefault(true);
  ok->setObjectName(QStringLiteral("aboutOk"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(name, 0, 1);
  layout->addWidget(line, 1, 1);
  layout->addWidget(licence, 2, 1);
  layout->addWidget(ok, 0, 2, Qt::AlignTop);
  layout->setColumnStretch(1, 1);
  layout->setHorizontalSpacing(16);
  // The layout has to be filled first, since the hint comes from it. The hint wins on either side
  // where it is larger: 340 x 100 would give 352 x 100.
  setFixedSize(sizeHint().expandedTo(QSize(352, 89)));
}
