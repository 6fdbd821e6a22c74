import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The start screen's footer: English and the second language side by side,
// then the start area (the prompt over the powered-by line), all of which
// starts an order when tapped.
Item {
    id: footer
    objectName: "StartOrderPageFooter"
    property StartOrderFooterController controller
    signal start()
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property int selected: footer.controller ? footer.controller.selectedTab : 0
    implicitHeight: bar.height + area.height

    component LanguageTab: Rectangle {
        id: tab
        property int index
        property string label
        readonly property bool chosen: footer.selected === tab.index
        signal chosenTap()
        width: (bar.width - divider.width) / 2
        height: bar.height
        color: "white"
        KelthText {
            id: label
            objectName: tab.objectName + "_label"
            anchors.centerIn: parent
            width: parent.width - 40 * footer.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: tab.label
            color: tab.chosen ? Theme.primary : "#9E9E9E"
            font.weight: Font.Bold
            font.pixelSize: Math.max(30 * footer.u, 15)
        }
        Rectangle {
            objectName: tab.objectName + "_bar"
            visible: tab.chosen
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: label.bottom
            anchors.topMargin: 6 * footer.u
            width: 100 * footer.u
            height: 5 * footer.u
            color: Theme.primary
        }
        MouseArea { anchors.fill: parent; onClicked: tab.chosenTap() }
    }

    Row {
        id: bar
        width: parent.width
        height: Math.max(30 * footer.u + 40 * footer.u + 11 * footer.u, 48)
        LanguageTab {
            objectName: "footerEnglish"
            index: 0
            label: "English"
            onChosenTap: if (footer.controller) footer.controller.chooseEnglish()
        }
        Rectangle {
            id: divider
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(1, 2 * footer.u)
            height: 40 * footer.u
            color: "#D6D6D6"
        }
        LanguageTab {
            objectName: "footerSecond"
            index: 1
            label: footer.controller ? footer.controller.secondLabel : ""
            onChosenTap: if (footer.controller) footer.controller.chooseSecond()
        }
    }

    Item {
        id: area
        objectName: "footerStartArea"
        y: bar.height
        width: parent.width
        height: Math.max(DesignScale.windowHeight * 0.15, column.implicitHeight)
        Column {
            id: column
            width: parent.width
            Item { width: 1; height: 40 * footer.u }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: DesignScale.windowWidth * 0.8
                height: DesignScale.windowHeight * 0.05
                KelthText {
                    objectName: "footerPrompt"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 12
                    text: I18n.tr("kiosk.startPage.tapOrder")
                    color: Theme.primary
                    font.weight: Font.ExtraBold
                    font.pixelSize: (footer.controller ? footer.controller.promptSize : 77) * footer.u
                }
            }
            Item { width: 1; height: 72 * footer.u }
            PoweredByKelthPOS {
                objectName: "footerPoweredBy"
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
        MouseArea {
            objectName: "footerStartTap"
            anchors.fill: parent
            onClicked: footer.start()
        }
    }
}
