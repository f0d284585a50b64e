import QtQuick

Window {
    width: 320
    height: 200
    visible: true
    title: "Scaffold"
}
