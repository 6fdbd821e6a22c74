import QtQuick
import Kelth.Controls

// Every shared control on one page, for the screenshot tests (a development
// page, not a screen of the terminal). Laid out in staff POS design units.
Rectangle {
    id: page
    objectName: "ControlsGalleryPage"
    property ControlsGalleryController controller: ControlsGalleryController {}
    readonly property real u: DesignScale.fontFactor
    color: "#F4F4F4"

    component Section: Column {
        property string title
        spacing: 12 * page.u
        KelthText {
            text: parent.title
            font.pixelSize: 22 * page.u
            font.bold: true
            color: Theme.primaryDark
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 32 * page.u
        contentHeight: columns.height
        clip: true
        Row {
            id: columns
            spacing: 24 * page.u

            Column {
                width: 600 * page.u
                spacing: 28 * page.u
                Section {
                    title: "Button"
                    Row {
                        spacing: 16 * page.u
                        Button { width: 180 * page.u; height: 80 * page.u; text: "Send"; fontSize: 30 * page.u; borderRadius: 8 * page.u }
                        Button {
                            width: 180 * page.u; height: 80 * page.u; text: "Combo"; fontSize: 26 * page.u; badgeText: "C"
                            textColor: Theme.primary; backgroundColor: "white"
                        }
                        Button {
                            width: 180 * page.u; height: 80 * page.u; text: "Ribeye"; fontSize: 26 * page.u
                            textColor: Theme.primary; backgroundColor: "white"
                            badgeText: String.fromCodePoint(0xF36C)
                        }
                    }
                    Row {
                        spacing: 16 * page.u
                        Button {
                            width: 180 * page.u; height: 80 * page.u; text: "No border"; fontSize: 24 * page.u
                            noBorder: true; borderColor: "red"; backgroundColor: "#FF9800"; elevation: 0
                        }
                        Button { width: 180 * page.u; height: 80 * page.u; text: "Disabled"; fontSize: 24 * page.u; enabled: false }
                        Button {
                            width: 180 * page.u; height: 80 * page.u; text: page.controller.outsideText
                            fontSize: 20 * page.u; textColor: Theme.primary; backgroundColor: "white"
                        }
                    }
                }
                Section {
                    title: "SimpleButton, StackedButton, FutureButton"
                    Row {
                        spacing: 16 * page.u
                        SimpleButton { height: 64 * page.u; text: "Clear"; fontSize: 24 * page.u; padding: 16 * page.u }
                        SimpleButton {
                            height: 64 * page.u; text: "Cancel"; fontSize: 24 * page.u; padding: 16 * page.u
                            backgroundColor: Theme.primaryLight
                        }
                        StackedButton {
                            horizontal: true; padding: 14 * page.u; borderRadius: 6 * page.u
                            KelthIcon { codePoint: 0xF2D5; color: Theme.primary; font.pixelSize: 28 * page.u }
                            Item { width: 10 * page.u; height: 1 }
                            KelthText { text: "Print"; color: Theme.primary; font.pixelSize: 24 * page.u }
                        }
                        FutureButton {
                            objectName: "galleryFutureButton"
                            width: 200 * page.u; height: 72 * page.u; text: "Load card"; fontSize: 24 * page.u
                            action: page.controller.futureAction
                        }
                    }
                }
                Section {
                    title: "KelthIconTextButton"
                    Row {
                        spacing: 16 * page.u
                        KelthIconTextButton {
                            width: 120 * page.u; height: 120 * page.u; icon: 0xF2D5; text: "Print"
                            iconFontSize: 40 * page.u; textFontSize: 20 * page.u; spacing: 8 * page.u
                        }
                        KelthIconTextButton {
                            width: 120 * page.u; height: 120 * page.u; icon: 0xF2C5; text: "Tip"
                            iconFontSize: 40 * page.u; textFontSize: 20 * page.u; spacing: 8 * page.u
                            fill: Theme.primary; foregroundColor: "white"; isEnabled: false
                        }
                        KelthIconTextButton {
                            width: 120 * page.u; height: 120 * page.u; icon: 0xF313; text: "Void"
                            iconFontSize: 40 * page.u; textFontSize: 20 * page.u; spacing: 8 * page.u; isEnabled: false
                        }
                        KelthIconTextButton {
                            height: 120 * page.u; icon: 0xF37A; text: "Customer"; horizontal: true
                            iconFontSize: 40 * page.u; textFontSize: 22 * page.u; spacing: 12 * page.u
                            fill: Theme.primaryLight
                        }
                    }
                }
                Section {
                    title: "IndividualToggleButtons"
                    IndividualToggleButtons {
                        labels: page.controller.toggleLabels
                        buttonsPerRow: 4
                        buttonWidth: 140 * page.u; buttonHeight: 70 * page.u; buttonRadius: 35 * page.u
                        buttonBorder: 3 * page.u; buttonSpacing: 8 * page.u; fontSize: 20 * page.u
                        selectedIndex: 2
                        onPressed: (index) => page.controller.toggled(index)
                    }
                    IndividualToggleButtons {
                        labels: ["By Percentage", "By Amount"]
                        toggleColor: "#FF9800"
                        buttonWidth: 240 * page.u; buttonHeight: 70 * page.u; buttonRadius: 35 * page.u
                        buttonBorder: 3 * page.u; buttonSpacing: 8 * page.u; fontSize: 20 * page.u
                    }
                }
                Section {
                    title: "InputTextField"
                    Row {
                        spacing: 16 * page.u
                        InputTextField { width: 260 * page.u; fontSize: 24 * page.u; contentPadding: 14 * page.u; hintText: "000-000-0000" }
                        InputTextField { width: 120 * page.u; fontSize: 24 * page.u; contentPadding: 14 * page.u; hintText: "Ext" }
                        InputTextField {
                            width: 170 * page.u; fontSize: 24 * page.u; contentPadding: 14 * page.u
                            text: "12.50"; readOnly: true; textAlign: TextInput.AlignRight
                        }
                    }
                }
            }

            Column {
                width: 516 * page.u
                spacing: 28 * page.u
                Section {
                    title: "LeftRightText, PaymentInfoText, DashedLine"
                    width: parent.width
                    LeftRightText { width: parent.width; leftText: "Server"; rightText: page.controller.outsideText; fontSize: 22 * page.u }
                    PaymentInfoText { width: parent.width; label: "Subtotal"; value: "$1,234.50"; baseFontSize: 22 * page.u }
                    PaymentInfoText { width: parent.width; label: "Tax"; value: "$98.76"; baseFontSize: 22 * page.u }
                    DashedLine { width: parent.width; margin: 8 * page.u; dashHeight: 2 * page.u }
                    PaymentInfoText { width: parent.width; label: "Total"; value: "$1,333.26"; isBold: true; baseFontSize: 22 * page.u }
                }
                Section {
                    title: "KelthIconWithText"
                    width: parent.width
                    KelthIconWithText { width: parent.width; icon: 0xF378; text: "25 mins"; fontSize: 22 * page.u }
                    KelthIconWithText { width: parent.width; icon: 0xF37D; text: page.controller.outsideText; fontSize: 22 * page.u }
                    KelthIconWithText { width: 260 * page.u; icon: 0xF39E; text: "DoorDash order for a very long customer name"; fontSize: 22 * page.u }
                }
                Section {
                    title: "ConfirmDialog"
                    ConfirmDialog { title: "Notice"; content: "Mark this item as sold out?" }
                }
                Section {
                    title: "Translations"
                    width: parent.width
                    Repeater {
                        model: page.controller.translatedSamples
                        KelthText {
                            required property var modelData
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: modelData.language + ": " + modelData.texts.join(" | ")
                            font.pixelSize: 20 * page.u
                        }
                    }
                }
                PoweredByKelthPOS {}
                Section {
                    title: "NumberKeyboard, Keypad"
                    Row {
                        spacing: 24 * page.u
                        NumberKeyboard {
                            keyWidth: 75 * page.u; keyHeight: 75 * page.u; iconSize: 20 * page.u; fontSize: 20 * page.u
                            textColor: Theme.primary; backgroundColor: Theme.primaryLight; keyPadding: 4 * page.u
                        }
                        Keypad { cellHeight: 70 * page.u; aspectRatio: 1.3; fontSize: 32 * page.u; spacing: 4 * page.u }
                    }
                }
            }

            Column {
                width: 820 * page.u
                spacing: 28 * page.u
                Section {
                    title: "FailedAlert, InfoAlert, SuccessfulAlert"
                    StatusAlert {
                        screenWidth: 2048 * page.u; message: "Table 12 is in use"
                        statusColor: "#E95852"; cardColor: "#FEE4E6"; icon: 0xF06A
                    }
                    StatusAlert {
                        screenWidth: 2048 * page.u; message: page.controller.outsideText
                        statusColor: "#FCD23E"; cardColor: "#FFF9D8"; icon: 0xF06A; iconAtTop: true
                    }
                    StatusAlert {
                        screenWidth: 2048 * page.u; message: "Saved"
                        statusColor: "#5FB164"; cardColor: "#E0F4DE"; icon: 0xF058
                    }
                }
                Section {
                    title: "ConfirmAlert"
                    ConfirmAlert { screenWidth: 2048 * page.u; message: "Void this order?" }
                }
                Section {
                    title: "DataTable"
                    width: parent.width
                    DataTable {
                        width: parent.width; height: 4 * 44 * page.u
                        rowHeight: 44 * page.u; headerHeight: 44 * page.u; fontSize: 18 * page.u
                        columns: [{ title: "Type", weight: 2, sortable: true }, { title: "Branch", weight: 2, sortable: true },
                                  { title: "Amount", weight: 1.6, align: "right" }]
                        rows: [["Reload", "Main Street", "$25.00"], ["Payment", page.controller.outsideText, "-$3.50"],
                               ["Adjustment", "Harbour", "$1,200.00"]]
                        sortColumn: 1; sortAscending: false; selectedRow: 1
                    }
                }
            }
        }
    }
}
