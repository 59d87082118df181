// Not a test: pictures of the settings dialog, the about window after an
// update check, and the splash over a desktop background, for docs/:
//   xvfb-run -a build/.../quindle-screenshots-settings OUTPUT_FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "ByName.h"
#include "ShotTools.h"
#include "mainwindow/MorvMP3Unit.h"
#include "settings/Help.h"
#include "settings/InstFrm.h"
#include "settings/SettingsCommands.h"
#include "settings/Splash.h"

namespace {

// A desktop background to show the splash over: sky, hills and a few icons.
class Desktop final : public QWidget {
 public:
  Desktop() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x2b, 0x5f, 0x9e));
    sky.setColorAt(0.6, QColor(0xe9, 0x9b, 0x6a));
    sky.setColorAt(1, QColor(0xf6, 0xd0, 0x8a));
    p.fillRect(rect(), sky);
    const qreal w = width(), h = height();
    auto hill = [&](qreal base, qreal amp, const QColor& c, qreal phase) {
      QPainterPath path(QPointF(0, h));
      for (int x = 0; x <= width(); x += 8) path.lineTo(x, base + amp * std::sin(x / w * 6.28 * 1.5 + phase));
      path.lineTo(w, h);
      path.closeSubpath();
      p.fillPath(path, c);
    };
    hill(h * 0.62, 40, QColor(0x4d, 0x6e, 0x5a), 0.3);
    hill(h * 0.72, 30, QColor(0x2f, 0x4f, 0x3d), 2.1);
    p.setPen(Qt::white);
    for (int i = 0; i < 4; ++i) {
      const QRect icon(24, 24 + i * 90, 48, 48);
      p.fillRect(icon, QColor(0xf4, 0xc8, 0x4e));
      p.drawText(QRect(0, icon.bottom() + 4, 96, 20), Qt::AlignCenter,
                 QStringList{"Musik", "Hemkatalog", "Papperskorg", "Nya låtar"}[i]);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QTemporaryDir data;

  // The splash as the start-up shows it, over the desktop.
  Desktop desktop;
  desktop.show();
  Wait(400);
  {
    TSplashForm splash;
    Wait(400);
    const QRect around = splash.geometry().adjusted(-90, -60, 90, 60);
    QGuiApplication::primaryScreen()
        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
        .save(out + QStringLiteral("/splash.png"));
  }
  desktop.hide();

  TMorvForm form(data.path(), data.path());
  form.FormCreate();
  form.Timer1Timer();
  Wait(300);

  // The settings dialog after a few seconds of dots.
  ByName<TInstForm>(form, "InstForm")
      ->UpDown1->setValue(ByName<SettingsCommands>(form, "SettingsCommands")->Current().SplashTime);
  ByName<TInstForm>(form, "InstForm")
      ->KeepID3v2InStep->setChecked(ByName<SettingsCommands>(form, "SettingsCommands")->Current().KeepID3v2InStep);
  ByName<TInstForm>(form, "InstForm")->show();
  Wait(2500);
  ByName<TInstForm>(form, "InstForm")->grab().save(out + QStringLiteral("/settings.png"));
  ByName<TInstForm>(form, "InstForm")->hide();

  // The about window as it opens after a check in the same run.
  {
    QFile latest(QDir(data.path()).filePath(QStringLiteral("latest.txt")));
    if (latest.open(QIODevice::WriteOnly)) latest.write("1.1.0 (build 14)\r\n");
  }
  THelpForm help(&form, data.path(), THelpForm::ShippedHelpFile());
  help.show();
  help.activateWindow();
  Wait(600);
  help.grab().save(out + QStringLiteral("/about.png"));
  help.close();
  form.close();
  return 0;
}
