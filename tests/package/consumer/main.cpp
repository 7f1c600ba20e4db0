// Shows the export dialog on a small dataset, exports it to CSV the way a user
// would (type, file name, start) and closes it. Exit status 0 when the file
// holds the records.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <fstream>
#include <iostream>
#include <sstream>

#include "dialog/TbExportDlg.h"
#include "platform/datasets/MemDataset.h"

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    if (argc < 2) return 2;
    const std::string Output = argv[1];

    tabulon::TMemDataset Data;
    Data.AddFieldDef("City", tabulon::ftString, 20);
    Data.AddFieldDef("People", tabulon::ftInteger);
    Data.AppendRow({std::string("Zürich"), std::int64_t{421878}});
    Data.AppendRow({std::string("Genève"), std::int64_t{203856}});
    Data.Open();

    tabulon::TTbExportDialog Dialog;
    Dialog.SetDataset(&Data);
    Dialog.SetShowFile(false);
    Dialog.SetFileName(Output);

    QTimer::singleShot(0, [&] {
        QWidget* Form = QApplication::activeModalWidget();
        for (QRadioButton* Item : Form->findChildren<QRadioButton*>())
            if (Item->text() == "CSV file") Item->click();
        // Answer the "records exported" message whenever it shows: a single
        // shot could fire while the export still runs, and the box would wait.
        auto* Answer = new QTimer(Form);
        QObject::connect(Answer, &QTimer::timeout, [] {
            if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) Box->accept();
        });
        Answer->start(50);
        Form->findChild<QPushButton*>("btStart")->click();
        Form->close();
    });
    Dialog.Execute();

    std::ifstream In(Output, std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    std::cout << Text.str();
    return Text.str().find("Genève") != std::string::npos ? 0 : 1;
}
