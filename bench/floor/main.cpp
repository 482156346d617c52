// The floor of the start-up benchmark: what Qt alone costs to show a window like the board, a
// client area of 512 x 416 under a menu bar, holding one 454 x 320 picture and one button.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("Fichier")->addAction("Quitter", &application, &QApplication::quit);

    auto* client = new QWidget(&window);
    client->setFixedSize(512, 416);
    window.setCentralWidget(client);

    QImage picture(454, 320, QImage::Format_RGB32);
    picture.fill(Qt::white);
    auto* label = new QLabel(client);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setGeometry(20, 26, 454, 320);

    auto* button = new QPushButton("Quiter", client);
    button->setGeometry(222, 388, 89, 23);
    QObject::connect(button, &QPushButton::clicked, &application, &QApplication::quit);

    window.show();
    return application.exec();
}
